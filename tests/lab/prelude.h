// What a lab file may take for granted: the node type, the lab's globals and
// the little of the form (two memos, two edits) that its handlers touch.
// Force-included before the student's file, so it brings in nothing a
// first-year lab would not have from <string> anyway, and no
// `using namespace std;`: the student writes that.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using Text = std::string;

struct zveno {
    Text value;
    zveno *next;
};

extern zveno *head, *cursor, *probe, *newNode;
extern Text E, E1;
extern int lineNo;
extern bool searching;

class TObject {};

class TMemo;

// A memo's lines. No <vector>: a student's file must not get it for free.
class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings &) = delete;
    TStrings &operator=(const TStrings &) = delete;
    ~TStrings() { delete[] items_; }

    void Add(const ::Text &line)
    {
        if (count_ == capacity_)
            grow();
        items_[count_++] = line;
    }

    int Count() const { return count_; }

    ::Text operator[](int i) const
    {
        if (i < 0 || i >= count_) {
            // The harness knows this line and takes the caller's frame from
            // the abort's stack.
            std::fputs("lab-fault: range\n", stderr);
            std::abort();
        }
        return items_[i];
    }

private:
    friend class TMemo;

    void grow()
    {
        int capacity = capacity_ == 0 ? 8 : capacity_ * 2;
        ::Text *items = new ::Text[capacity];
        for (int i = 0; i < count_; ++i)
            items[i] = std::move(items_[i]);
        delete[] items_;
        items_ = items;
        capacity_ = capacity;
    }

    ::Text *items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

class TMemo {
public:
    TStrings Lines;
    void Clear() { Lines.count_ = 0; }
};

class TEdit {
public:
    explicit TEdit(::Text text = ::Text()) : text_(std::move(text)) {}
    // Named like the type, as in the form designer's code; every use of the
    // type inside this class is therefore written ::Text.
    ::Text Text() const { return text_; }

private:
    ::Text text_;
};

class TForm1 {
public:
    TMemo *Memo1, *Memo2;
    TEdit *Edit1, *Edit2;
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
};

extern TForm1 *Form1;
