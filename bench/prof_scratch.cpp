/*
 * Times the phases of passing a million-line memo through the linked list and back: counting,
 * reading, building nodes, clearing, adding and settling. Each phase prints microseconds per line,
 * and the timer restarts after the print, which keeps the printing out of the next figure.
 */
#include "platform/Application.h"
#include "window/Unit1.h"
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
int main(int argc, char** argv) {
  Application.Initialize(argc, argv);
  { TForm1 f; f.show(); QTest::qWaitForWindowExposed(&f);
  const int N = 1000000;
  QString text; for (int i=0;i<N;++i) { text += QStringLiteral("line %1").arg(i%100000,5,10,QLatin1Char('0')); if (i%3==2) text += " with words that wrap"; text += "\n"; }
  // Events are processed before the timer starts, so that work left by setting the text does not
  // count as counting.
  f.Memo1->setPlainText(text); QCoreApplication::processEvents();
  QElapsedTimer t; t.start();
  int n = f.Memo1->Lines.Count(); printf("count %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  std::vector<Text> v; v.reserve(n); for (int i=0;i<n;++i) v.push_back(f.Memo1->Lines[i]); printf("read %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  // Each node goes in front of head, so the list runs backwards: lines a, b, c are added to the
  // memo again as c, b, a.
  emptyList(); for (auto& s: v) head = new zveno{s, head}; printf("nodes %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  f.Memo1->Clear(); printf("clear %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  QCoreApplication::processEvents(); printf("settle0 %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  for (zveno* z = head; z; z = z->next) f.Memo1->Lines.Add(z->value); printf("add %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  QCoreApplication::processEvents(); printf("settle %.2f\n", t.nsecsElapsed()/1e3/N); t.restart();
  } Application.Finalize();
}
