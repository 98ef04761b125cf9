<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>CodeEditor</name>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
</context>
<context>
    <name>CodePanel</name>
    <message>
        <source>Code of the command</source>
        <translation>Код команды</translation>
    </message>
</context>
<context>
    <name>DiagramLauncher</name>
    <message>
        <source>List diagram</source>
        <translation>Схема списка</translation>
    </message>
</context>
<context>
    <name>DiagramPainter</name>
    <message numerus="yes">
        <source>(%n more nodes of the old list not kept)</source>
        <translation>
            <numerusform>(ещё %n узел старого списка не сохранён)</numerusform>
            <numerusform>(ещё %n узла старого списка не сохранены)</numerusform>
            <numerusform>(ещё %n узлов старого списка не сохранены)</numerusform>
        </translation>
    </message>
    <message>
        <source>(outside the list)</source>
        <translation>(вне списка)</translation>
    </message>
    <message>
        <source>(among the nodes of the old list not kept)</source>
        <translation>(среди несохранённых узлов старого списка)</translation>
    </message>
    <message>
        <source>an empty list</source>
        <translation>пустой список</translation>
    </message>
    <message>
        <source>The task expects at the end:</source>
        <translation>Задание ждёт в конце:</translation>
    </message>
</context>
<context>
    <name>DiagramSaving</name>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Рисунок PNG (*.png)</translation>
    </message>
    <message>
        <source>PNG image, twice the size (*.png)</source>
        <translation>Рисунок PNG, вдвое крупнее (*.png)</translation>
    </message>
    <message>
        <source>PNG image, three times the size (*.png)</source>
        <translation>Рисунок PNG, втрое крупнее (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The diagram was saved.</source>
        <translation>Схема сохранена.</translation>
    </message>
    <message>
        <source>Save it as SVG or PDF to keep every detail.</source>
        <translation>Чтобы сохранить все подробности, сохраните её как SVG или PDF.</translation>
    </message>
    <message>
        <source>Save it as PDF to keep every detail.</source>
        <translation>Чтобы сохранить все подробности, сохраните её как PDF.</translation>
    </message>
    <message>
        <source>The diagram was saved smaller than asked: %1×%2 pixels instead of %3×%4, the largest image the program saves (%L5 megapixels).</source>
        <translation>Схема сохранена меньше, чем заказано: %1×%2 точек вместо %3×%4 — это самое большое изображение, которое сохраняет программа (%L5 мегапикселей).</translation>
    </message>
    <message>
        <source>No space left on the disk.</source>
        <translation>Нет места на диске.</translation>
    </message>
    <message>
        <source>The folder is read-only.</source>
        <translation>Папка только для чтения.</translation>
    </message>
    <message>
        <source>There is no such folder.</source>
        <translation>Нет такой папки.</translation>
    </message>
    <message>
        <source>The file&apos;s name is too long.</source>
        <translation>Слишком длинное имя файла.</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>Открыто слишком много файлов.</translation>
    </message>
    <message>
        <source>The file would be larger than the system lets the program write.</source>
        <translation>Файл получился бы больше, чем система разрешает записать программе.</translation>
    </message>
    <message>
        <source>The picture could not be drawn.</source>
        <translation>Не удалось нарисовать схему.</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Не удалось записать файл: %1</translation>
    </message>
    <message>
        <source>The diagram was not saved. %1</source>
        <translation>Схема не сохранена. %1</translation>
    </message>
    <message>
        <source>Save diagram</source>
        <translation>Сохранить схему</translation>
    </message>
    <message>
        <source>Save the visible part of the diagram (the list has more than %L1 nodes)</source>
        <translation>Сохранить видимую часть схемы (в списке больше %L1 узлов)</translation>
    </message>
    <message>
        <source>A file&apos;s name can be at most 255 bytes long; this one is %1.</source>
        <translation>Имя файла может быть не длиннее 255 байт, а в этом %1.</translation>
    </message>
    <message>
        <source>The diagram was saved in part: on %L1 pages of the %L2 it needs, the most the program puts in a PDF; the rest of the list is left out.</source>
        <translation>Схема сохранена не целиком: на %L1 страницах из %L2 нужных — больше программа в PDF не помещает; остальная часть списка не вошла.</translation>
    </message>
</context>
<context>
    <name>DiagramView</name>
    <message>
        <source>List diagram</source>
        <translation>Схема списка</translation>
    </message>
    <message>
        <source>value: «%1»</source>
        <translation>значение: «%1»</translation>
    </message>
    <message>
        <source>Arrows, Home, End, PgUp and PgDn move from node to node; Up from the first row goes to the nodes outside the list.</source>
        <translation>Стрелки, Home, End, PgUp и PgDn переходят от узла к узлу; стрелка вверх из первого ряда ведёт к узлам вне списка.</translation>
    </message>
    <message>
        <source>The list is empty</source>
        <translation>Список пуст</translation>
    </message>
    <message>
        <source>%1, node %2</source>
        <translation>%1, узел %2</translation>
    </message>
    <message>
        <source>%1, node outside the list, %2 of %3, next → %4</source>
        <translation>%1, узел вне списка, %2 из %3, next → %4</translation>
    </message>
    <message>
        <source>%1, node %2 of %3, next → %4</source>
        <translation>%1, узел %2 из %3, next → %4</translation>
    </message>
    <message>
        <source>Pointing here: %1.</source>
        <translation>Сюда указывают: %1.</translation>
    </message>
    <message>
        <source>Freed.</source>
        <translation>Освобождён.</translation>
    </message>
    <message>
        <source>Not in the list.</source>
        <translation>Не в списке.</translation>
    </message>
    <message>
        <source>Equal to E.</source>
        <translation>Равен E.</translation>
    </message>
    <message>
        <source>Linked in after the node equal to E.</source>
        <translation>Вставлен после узла, равного E.</translation>
    </message>
    <message>
        <source>Passed by the search.</source>
        <translation>Пройден поиском.</translation>
    </message>
    <message>
        <source>Its link has just changed.</source>
        <translation>Его ссылка только что изменилась.</translation>
    </message>
    <message>
        <source>Address %1, next %2.</source>
        <translation>Адрес %1, next %2.</translation>
    </message>
</context>
<context>
    <name>DiagramWindow</name>
    <message>
        <source>a node the search has passed</source>
        <translation>узел, пройденный поиском</translation>
    </message>
    <message>
        <source>a node outside the list, held by a pointer</source>
        <translation>узел вне списка, на который указывает указатель</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>List diagram</source>
        <translation>Схема списка</translation>
    </message>
    <message>
        <source>Save diagram…</source>
        <translation>Сохранить схему…</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Крупнее</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Мельче</translation>
    </message>
    <message>
        <source>Whole list</source>
        <translation>Весь список</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Найти…</translation>
    </message>
    <message>
        <source>Find a node equal to:</source>
        <translation>Найти узел, равный:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>К %1</translation>
    </message>
    <message>
        <source>the node equal to E</source>
        <translation>узел, равный E</translation>
    </message>
    <message>
        <source>the node linked in, holding E1</source>
        <translation>вставленный узел с E1</translation>
    </message>
    <message>
        <source>%1 points to no node of the list.</source>
        <translation>%1 не указывает на узел списка.</translation>
    </message>
    <message>
        <source>No node equals «%1».</source>
        <translation>Узла, равного «%1», нет.</translation>
    </message>
    <message>
        <source>Found node %1.</source>
        <translation>Найден узел %1.</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Обычный размер</translation>
    </message>
    <message>
        <source>Step %1 of %2: %3</source>
        <translation>Шаг %1 из %2: %3</translation>
    </message>
    <message>
        <source>nodes in the list: %1</source>
        <translation>узлов в списке: %1</translation>
    </message>
    <message>
        <source>a node just freed: its memory is no longer the program&apos;s</source>
        <translation>узел, только что освобождённый: его память больше не принадлежит программе</translation>
    </message>
    <message>
        <source>nodes in the list: %L1, of which %L2 are drawn</source>
        <translation>узлов в списке: %L1, из них нарисовано %L2</translation>
    </message>
    <message>
        <source>%1 is null.</source>
        <translation>%1 равен null.</translation>
    </message>
    <message>
        <source>%1 points to a node of the old list beyond the %L2 drawn.</source>
        <translation>%1 указывает на узел старого списка за пределами %L2 нарисованных.</translation>
    </message>
    <message>
        <source>a node the list still leads to, though it was freed: its memory is no longer the program&apos;s</source>
        <translation>узел, к которому ещё ведёт список, хотя он освобождён: его память больше не принадлежит программе</translation>
    </message>
    <message>
        <source>␣ a blank at either end</source>
        <translation>␣ пробел в начале или в конце</translation>
    </message>
    <message>
        <source>⇥ a tab</source>
        <translation>⇥ табуляция</translation>
    </message>
    <message>
        <source>↵ a line break</source>
        <translation>↵ перевод строки</translation>
    </message>
    <message>
        <source>⍽ a no-break space</source>
        <translation>⍽ неразрывный пробел</translation>
    </message>
    <message>
        <source>␀–␟ and ␡ control characters</source>
        <translation>␀–␟ и ␡ управляющие символы</translation>
    </message>
    <message>
        <source>¤ any other invisible character</source>
        <translation>¤ другой невидимый символ</translation>
    </message>
    <message>
        <source>(empty) an empty value.</source>
        <translation>(пусто) пустое значение.</translation>
    </message>
    <message>
        <source>Marks in values: %1; (empty) an empty value.</source>
        <translation>Знаки в значениях: %1; (пусто) пустое значение.</translation>
    </message>
    <message>
        <source>Marks in values: %1.</source>
        <translation>Знаки в значениях: %1.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>The two commands</source>
        <translation>Две команды</translation>
    </message>
    <message>
        <source>E and E1</source>
        <translation>E и E1</translation>
    </message>
    <message>
        <source>Invisible characters</source>
        <translation>Невидимые символы</translation>
    </message>
    <message>
        <source>The diagram shows them as blue marks: ␣ a blank at either end, ⇥ a tab, ↵ a line break, ⍽ a no-break space, ␀–␟ and ␡ control characters, ¤ any other invisible character; an empty value shows «(empty)».</source>
        <translation>Схема показывает их синими знаками: ␣ пробел в начале или в конце, ⇥ табуляция, ↵ перевод строки, ⍽ неразрывный пробел, ␀–␟ и ␡ управляющие символы, ¤ другой невидимый символ; пустое значение показано как «(пусто)».</translation>
    </message>
    <message>
        <source>The diagram (F2)</source>
        <translation>Схема (F2)</translation>
    </message>
    <message>
        <source>The replay</source>
        <translation>Воспроизведение</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>&lt;h3&gt;listlab %1&lt;/h3&gt;&lt;p&gt;Teaches singly linked lists on a program&apos;s own nodes.&lt;/p&gt;&lt;p&gt;© 2026 List Lab developers. All rights reserved.&lt;/p&gt;&lt;p&gt;Built with Qt %2, under the GNU LGPL version 3.&lt;/p&gt;&lt;p&gt;The window&apos;s font, Tahoma, is the Wine project&apos;s (© 1993–2022 Wine project authors), under the GNU LGPL version 2.1 or later.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;listlab %1&lt;/h3&gt;&lt;p&gt;Учебная программа об односвязных списках на узлах самой программы.&lt;/p&gt;&lt;p&gt;© 2026 разработчики List Lab. Все права защищены.&lt;/p&gt;&lt;p&gt;Собрана с Qt %2 по лицензии GNU LGPL версии 3.&lt;/p&gt;&lt;p&gt;Шрифт окна Tahoma — проекта Wine (© 1993–2022 авторы проекта Wine), по лицензии GNU LGPL версии 2.1 или более поздней.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Type lines into the left box, «исходный список», and press «создание списка»: each line becomes a node put at the front of the list, so the box shows the lines in reverse order. «Преобразование списка» looks for the first node equal to E, links a new node holding E1 in after it, and appends the list to the right box, «список после преобразования».</source>
        <translation>Введите строки в левое поле, «исходный список», и нажмите «создание списка»: каждая строка становится узлом, который ставится в начало списка, поэтому поле показывает строки в обратном порядке. «Преобразование списка» ищет первый узел, равный E, вставляет после него новый узел с E1 и дописывает список в правое поле, «список после преобразования».</translation>
    </message>
    <message>
        <source>E is the element looked for, typed into «проверяемый элемент E»; E1 is the new element, typed into «Новый элемент E1». A node equals E only when their texts are the same byte for byte: a letter&apos;s case, a blank at either end or any invisible character makes them differ.</source>
        <translation>E — искомый элемент, он вводится в поле «проверяемый элемент E»; E1 — новый элемент, он вводится в поле «Новый элемент E1». Узел равен E, только когда их тексты совпадают байт в байт: регистр буквы, пробел в начале или в конце и любой невидимый символ делают их разными.</translation>
    </message>
    <message>
        <source>Ctrl+S saves the picture with its legend, as SVG, PDF (on A4 pages, for print), or PNG at one, two or three times the size.</source>
        <translation>Ctrl+S сохраняет рисунок с пояснениями в SVG, PDF (на листах A4, для печати) или PNG в натуральную величину, вдвое или втрое крупнее.</translation>
    </message>
    <message>
        <source>Ctrl+S saves the picture with its legend, as PDF (on A4 pages, for print), or PNG at one, two or three times the size.</source>
        <translation>Ctrl+S сохраняет рисунок с пояснениями в PDF (на листах A4, для печати) или PNG в натуральную величину, вдвое или втрое крупнее.</translation>
    </message>
    <message>
        <source>F2, or «List diagram» at the end of a box&apos;s context menu, opens the diagram of the program&apos;s own nodes. Arrows, Home, End, PgUp and PgDn move between nodes; Ctrl++ (or Ctrl+=), Ctrl+− and Ctrl with the mouse wheel make the diagram and the texts beside it larger or smaller together, Ctrl+0 brings back the usual size, Ctrl+L shows the whole list; Alt+H, Alt+P and Alt+N jump to head, probe and newNode; Ctrl+F finds a node.</source>
        <translation>F2 или пункт «Схема списка» в конце контекстного меню поля открывает схему узлов самой программы. Стрелки, Home, End, PgUp и PgDn переходят от узла к узлу; Ctrl++ (или Ctrl+=), Ctrl+− и колесо мыши с Ctrl вместе увеличивают или уменьшают схему и тексты рядом с ней, Ctrl+0 возвращает обычный размер, Ctrl+L показывает весь список; Alt+H, Alt+P и Alt+N переходят к head, probe и newNode; Ctrl+F ищет узел.</translation>
    </message>
    <message>
        <source>Own code (F4)</source>
        <translation>Свой код (F4)</translation>
    </message>
    <message>
        <source>F4, or «Own code» in a box&apos;s context menu or the diagram&apos;s tools, opens an editor with the program&apos;s own Button2Click and the functions it calls, ready to change; the Examples menu has more to start from. Choose the function to run and press F5 (or Ctrl+R): it runs on a copy of the main window&apos;s list, Memo1, Memo2 and edits, which stay as they are. An error in the code is underlined and marked in the margin, and listed under the code: F8 goes to the next one, and the code does not run. A run that fails (a null pointer followed, a node used after delete, a loop without end) stops at its line, which is marked, and the output says what happened; nodes left without delete are named. The run is replayed in the diagram window, from its last step: Alt+S takes the keys to its step slider, which steps, plays and predicts as for a press; each step&apos;s statement is marked in both windows, and the lab window lists the locals in scope. Ctrl++ and Ctrl+− zoom the code and the diagram together. The code is kept until the next start; Ctrl+S and Ctrl+O save and open .cpp files.</source>
        <translation>F4 или «Свой код» в контекстном меню поля или в инструментах схемы открывает редактор с Button2Click самой программы и функциями, которые он вызывает, — их можно менять; в меню «Примеры» есть и другие заготовки. Выберите функцию для запуска и нажмите F5 (или Ctrl+R): она выполнится на копии списка главного окна, Memo1, Memo2 и полей ввода, которые остаются как были. Ошибка в коде подчёркивается и отмечается на полях, а под кодом появляется список ошибок: F8 переходит к следующей, и код не запускается. Выполнение, которое сорвалось (переход по нулевому указателю, узел после delete, бесконечный цикл), останавливается на своей строке, она отмечается, а вывод говорит, что случилось; узлы, оставшиеся без delete, называются. Выполнение воспроизводится в окне схемы с последнего шага: Alt+S передаёт клавиатуру его ползунку шагов, который листает, проигрывает и задаёт вопросы «Угадать», как для нажатия кнопки; оператор каждого шага отмечается в обоих окнах, а окно кода перечисляет локальные переменные, которые в этот момент существуют. Ctrl++ и Ctrl+− увеличивают и уменьшают код и схему вместе. Код сохраняется до следующего запуска; Ctrl+S и Ctrl+O сохраняют и открывают файлы .cpp.</translation>
    </message>
    <message>
        <source>Tasks (F6)</source>
        <translation>Задания (F6)</translation>
    </message>
    <message>
        <source>In the lab window, the Tasks menu offers tasks that check themselves; Ctrl+O opens a teacher&apos;s task file. A task&apos;s text stands above the code, and its start code is taken into the editor (Ctrl+Z undoes it). F6 checks the code on each of the task&apos;s tests against a hidden solution: the list, the memos&apos; lines, nodes left without delete, and, where the task says in place, that the list&apos;s own nodes were relinked. A code that loops is checked to the lab&apos;s step limit, the test under way said; Esc or an edit stops the check. Each test gets a line; Return or a click on one replays its run in the diagram, and the output gives the list the task expects. Tasks → Save report writes a PDF and a text file to hand in. For teachers: listlab --check TASK FILE.cpp… checks a class&apos;s files without a window (--json for a machine); the task file format is in the README.</source>
        <translation>В окне кода меню «Задания» предлагает задания, которые проверяют себя сами; Ctrl+O открывает файл задания, написанный преподавателем. Текст задания стоит над кодом, а его заготовка попадает в редактор (Ctrl+Z отменяет это). F6 проверяет код на каждом тесте задания по скрытому эталонному решению: список, строки полей Memo, узлы, оставшиеся без delete, и, если задание требует работы на месте, что переставлены ссылки между узлами самого списка. Код, который зацикливается, проверяется до предела шагов, и сказано, какой тест идёт; Esc или правка кода останавливает проверку. Для каждого теста выводится строка; Enter или щелчок по ней воспроизводит выполнение теста на схеме, а вывод показывает список, которого ждёт задание. «Задания» → «Сохранить отчёт» записывает PDF и текстовый файл для сдачи. Для преподавателей: listlab --check ЗАДАНИЕ ФАЙЛ.cpp… проверяет файлы группы без окна (--json — для программ); формат файла задания описан в README.</translation>
    </message>
    <message>
        <source>Every press is recorded. Under the diagram, with the step slider focused (Tab from the diagram), Left and Right step through it, Home and End jump, Space plays and pauses; the code beside it highlights the statement of each step. «создание списка» first lets the old list go, node by node; a node is grey at the step that frees it. With «Predict» on (P turns it on and off), the replay asks where a pointer will point before it moves: click the node, or pick it with the arrow keys and Return (a node outside the list comes after the list&apos;s last one), or press N for null.</source>
        <translation>Каждое нажатие записывается. Под схемой, когда в фокусе ползунок шагов (Tab со схемы), стрелки влево и вправо проходят его по шагам, Home и End переходят к началу и концу, пробел запускает и останавливает воспроизведение; код рядом выделяет оператор каждого шага. «создание списка» сначала освобождает старый список, узел за узлом; узел серый на том шаге, где он освобождается. С включённым «Угадать» (P включает и выключает его) перед перемещением указателя программа спрашивает, куда он будет указывать: щёлкните узел или выберите его стрелками и Enter (узел вне списка идёт после последнего узла списка), или нажмите N, если null.</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Текст справки</translation>
    </message>
</context>
<context>
    <name>Lab</name>
    <message>
        <source>%1 is the unit&apos;s own variable, declared for you: use it without declaring it.</source>
        <translation>%1 — собственная переменная модуля, она уже объявлена: используйте её без объявления.</translation>
    </message>
    <message>
        <source>%1 is declared twice: give the second its own name.</source>
        <translation>Переменная %1 объявлена дважды: дайте второй своё имя.</translation>
    </message>
    <message>
        <source>A reference must refer to a variable: declare %1 without &amp;.</source>
        <translation>Ссылка должна ссылаться на переменную: объявите %1 без &amp;.</translation>
    </message>
    <message>
        <source>TForm1 has no member %1: its handlers are Button1Click and Button2Click. Write a helper as a function of its own, outside the form.</source>
        <translation>У TForm1 нет члена %1: обработчики формы — Button1Click и Button2Click. Вспомогательную функцию напишите отдельно, вне формы.</translation>
    </message>
    <message>
        <source>A handler is declared as void TForm1::%1(TObject *Sender).</source>
        <translation>Обработчик объявляется так: void TForm1::%1(TObject *Sender).</translation>
    </message>
    <message>
        <source>%1 is the form&apos;s handler: write void TForm1::%1(TObject *Sender).</source>
        <translation>%1 — обработчик формы: напишите void TForm1::%1(TObject *Sender).</translation>
    </message>
    <message>
        <source>Two parameters are named %1.</source>
        <translation>У двух параметров одно имя: %1.</translation>
    </message>
    <message>
        <source>A second function named %1, with other parameters: give it its own name.</source>
        <translation>Вторая функция с именем %1, но с другими параметрами: дайте ей своё имя.</translation>
    </message>
    <message>
        <source>%1 is defined twice: keep one of the two.</source>
        <translation>Функция %1 определена дважды: оставьте одно из двух определений.</translation>
    </message>
    <message>
        <source>%1 does not return a value on every path: end each path with return.</source>
        <translation>Функция %1 возвращает значение не на каждом пути: закончите каждый путь оператором return.</translation>
    </message>
    <message>
        <source>This compares and drops the result: to assign, write =.</source>
        <translation>Здесь сравнение, и его результат теряется: чтобы присвоить, пишите =.</translation>
    </message>
    <message>
        <source>break is only for leaving a loop.</source>
        <translation>break служит только для выхода из цикла.</translation>
    </message>
    <message>
        <source>continue is only for going on with a loop.</source>
        <translation>continue служит только для продолжения цикла.</translation>
    </message>
    <message>
        <source>%1 returns %2: return a value.</source>
        <translation>Функция %1 возвращает %2: верните значение.</translation>
    </message>
    <message>
        <source>%1 is void and returns nothing: write return; alone.</source>
        <translation>Функция %1 имеет тип void и ничего не возвращает: напишите return; без значения.</translation>
    </message>
    <message>
        <source>delete frees a node: its pointer is a zveno *, not %1.</source>
        <translation>delete освобождает узел: указатель на него имеет тип zveno *, а не %1.</translation>
    </message>
    <message>
        <source>%1 is declared twice here: give the second its own name, or assign to the first.</source>
        <translation>Переменная %1 объявлена здесь дважды: дайте второй своё имя или присвойте значение первой.</translation>
    </message>
    <message>
        <source>%1 is a parameter: assign to it, or give the local its own name.</source>
        <translation>%1 — параметр: присвойте значение ему или дайте локальной переменной своё имя.</translation>
    </message>
    <message>
        <source>A reference must refer to a variable: give %1 one with =.</source>
        <translation>Ссылка должна ссылаться на переменную: укажите её для %1 через =.</translation>
    </message>
    <message>
        <source>This assigns: to compare, write ==.</source>
        <translation>Здесь присваивание: чтобы сравнить, пишите ==.</translation>
    </message>
    <message>
        <source> A number becomes a text with std::to_string(n).</source>
        <translation> Число превращается в строку с помощью std::to_string(n).</translation>
    </message>
    <message>
        <source> The node&apos;s text is p-&gt;value.</source>
        <translation> Текст узла — это p-&gt;value.</translation>
    </message>
    <message>
        <source> A pointer to no node is nullptr.</source>
        <translation> Указатель, не указывающий ни на какой узел, — это nullptr.</translation>
    </message>
    <message>
        <source>%1 is called with a value: %1(x).</source>
        <translation>%1 вызывается со значением: %1(x).</translation>
    </message>
    <message>
        <source>%1 is the form&apos;s handler: it is called by its button.</source>
        <translation>%1 — обработчик формы: его вызывает нажатие кнопки.</translation>
    </message>
    <message>
        <source>%1 is declared further down: declare it above this function, as %2 %1(…);, or move it up.</source>
        <translation>Функция %1 объявлена ниже: объявите её выше этой функции, как %2 %1(…);, или перенесите её наверх.</translation>
    </message>
    <message>
        <source>%1 is a function: call it, %1(…).</source>
        <translation>%1 — функция: вызовите её, %1(…).</translation>
    </message>
    <message>
        <source>%1 is not declared: write std::%1, or using namespace std; at the top of the file.</source>
        <translation>Имя %1 не объявлено: напишите std::%1 или using namespace std; в начале файла.</translation>
    </message>
    <message>
        <source>%1 is not declared: did you mean %2?</source>
        <translation>Имя %1 не объявлено: может быть, вы имели в виду %2?</translation>
    </message>
    <message>
        <source>%1 is not declared: declare it before it is used, as int %1 = 0;.</source>
        <translation>Имя %1 не объявлено: объявите его до использования, например int %1 = 0;.</translation>
    </message>
    <message>
        <source>A zveno has no member %1: its members are value and next.</source>
        <translation>У zveno нет члена %1: его члены — value и next.</translation>
    </message>
    <message>
        <source>A zveno has no member %1: did you mean %2?</source>
        <translation>У zveno нет члена %1: может быть, вы имели в виду %2?</translation>
    </message>
    <message>
        <source>This is a pointer to a node: its %1 is reached with -&gt;, as in p-&gt;%1.</source>
        <translation>Это указатель на узел: к его %1 обращаются через -&gt;, например p-&gt;%1.</translation>
    </message>
    <message>
        <source>This is a node, not a pointer: its %1 is reached with ., as in (*p).%1.</source>
        <translation>Это узел, а не указатель: к его %1 обращаются через ., например (*p).%1.</translation>
    </message>
    <message>
        <source>This is a pointer to a control: its members are reached with -&gt;, as in Memo1-&gt;%1.</source>
        <translation>Это указатель на компонент: к его членам обращаются через -&gt;, например Memo1-&gt;%1.</translation>
    </message>
    <message>
        <source>%1 is called: %1().</source>
        <translation>%1 нужно вызвать: %1().</translation>
    </message>
    <message>
        <source>A memo has no member %1 in the lab: it has Lines and Clear().</source>
        <translation>У поля Memo в лабораторной нет члена %1: есть Lines и Clear().</translation>
    </message>
    <message>
        <source>An edit has no member %1 in the lab: it has Text().</source>
        <translation>У поля ввода в лабораторной нет члена %1: есть Text().</translation>
    </message>
    <message>
        <source>%1 is called: %1(…).</source>
        <translation>%1 нужно вызвать: %1(…).</translation>
    </message>
    <message>
        <source>Lines has no member %1 in the lab: it has Add(text), Count() and [i].</source>
        <translation>У Lines в лабораторной нет члена %1: есть Add(text), Count() и [i].</translation>
    </message>
    <message numerus="yes">
        <source>%1 takes %n argument(s).</source>
        <translation>
            <numerusform>%1 принимает %n аргумент.</numerusform>
            <numerusform>%1 принимает %n аргумента.</numerusform>
            <numerusform>%1 принимает %n аргументов.</numerusform>
        </translation>
    </message>
    <message>
        <source>The argument of %1</source>
        <translation>Аргумент %1</translation>
    </message>
    <message>
        <source>%1 is declared but has no body: write the function itself.</source>
        <translation>Функция %1 объявлена, но у неё нет тела: напишите саму функцию.</translation>
    </message>
    <message>
        <source>Argument %1 of %2</source>
        <translation>Аргумент %1 функции %2</translation>
    </message>
    <message>
        <source>A line&apos;s number</source>
        <translation>Номер строки</translation>
    </message>
    <message>
        <source>Only a memo&apos;s Lines are numbered with [i]: arrays are not part of the lab&apos;s C++.</source>
        <translation>Через [i] нумеруются только строки Lines поля Memo: массивы не входят в C++ лабораторной.</translation>
    </message>
    <message>
        <source>Pointer arithmetic is not part of the lab&apos;s C++: the next node is p-&gt;next.</source>
        <translation>Арифметика указателей не входит в C++ лабораторной: следующий узел — это p-&gt;next.</translation>
    </message>
    <message>
        <source>%1 changes a variable: this is a value.</source>
        <translation>%1 изменяет переменную, а это просто значение.</translation>
    </message>
    <message>
        <source>%1 changes a variable that may not change (const).</source>
        <translation>%1 изменяет переменную, которую нельзя менять (const).</translation>
    </message>
    <message>
        <source>Two texts in quotes are not compared in C++: put one in a string variable.</source>
        <translation>Две строки в кавычках в C++ не сравнивают: поместите одну из них в переменную типа string.</translation>
    </message>
    <message>
        <source>This compares a pointer to a node with a text: did you mean %1-&gt;value %2 %3?</source>
        <translation>Здесь указатель на узел сравнивается со строкой: может быть, вы имели в виду %1-&gt;value %2 %3?</translation>
    </message>
    <message>
        <source>Two texts in quotes are not added in C++: write them as one, or put one in a string variable.</source>
        <translation>Две строки в кавычках в C++ не складывают: напишите их одной строкой или поместите одну из них в переменную типа string.</translation>
    </message>
    <message>
        <source>A number is added to a text as one: text + std::to_string(n).</source>
        <translation>Число прибавляют к строке, превратив его в строку: text + std::to_string(n).</translation>
    </message>
    <message>
        <source>A memo&apos;s line is read with Lines[i]; a line is added with Lines.Add(text).</source>
        <translation>Строку поля Memo читают через Lines[i], а добавляют через Lines.Add(text).</translation>
    </message>
    <message>
        <source>Only a variable or a node&apos;s member is assigned to: this is a value.</source>
        <translation>Присваивать можно только переменной или члену узла, а это просто значение.</translation>
    </message>
    <message>
        <source>This variable may not change (const).</source>
        <translation>Эту переменную нельзя менять (const).</translation>
    </message>
    <message>
        <source>What is assigned</source>
        <translation>Присваиваемое значение</translation>
    </message>
    <message>
        <source>A zveno has two members: new zveno{value, next}.</source>
        <translation>У zveno два члена: new zveno{value, next}.</translation>
    </message>
    <message>
        <source>A new node&apos;s value</source>
        <translation>Значение value нового узла</translation>
    </message>
    <message>
        <source>A new node&apos;s next</source>
        <translation>Указатель next нового узла</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>it is larger than %L1 bytes.</source>
        <translation>он больше %L1 байт.</translation>
    </message>
    <message>
        <source>Runs a lab file&apos;s function on a state given below, without a window.</source>
        <translation>Выполняет функцию из файла лабораторной на состоянии, заданном параметрами ниже, без окна.</translation>
    </message>
    <message>
        <source>file.cpp</source>
        <translation>файл.cpp</translation>
    </message>
    <message>
        <source>The function --run calls (Button2Click when not given).</source>
        <translation>Функция, которую вызывает --run (если не задана — Button2Click).</translation>
    </message>
    <message>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>The list --run starts from: one value a line, from head.</source>
        <translation>Список, с которого начинает --run: по одному значению в строке, начиная с head.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>Memo1&apos;s lines for --run.</source>
        <translation>Строки Memo1 для --run.</translation>
    </message>
    <message>
        <source>text</source>
        <translation>текст</translation>
    </message>
    <message>
        <source>--run needs a file.</source>
        <translation>Для --run нужен файл.</translation>
    </message>
    <message numerus="yes">
        <source>%n node(s) lost without delete.</source>
        <translation>
            <numerusform>%n узел потерян без delete.</numerusform>
            <numerusform>%n узла потеряны без delete.</numerusform>
            <numerusform>%n узлов потеряны без delete.</numerusform>
        </translation>
    </message>
    <message>
        <source>error</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>предупреждение</translation>
    </message>
    <message>
        <source>This comment is not closed: end it with */.</source>
        <translation>Комментарий не закрыт: закончите его символами */.</translation>
    </message>
    <message>
        <source>«%1» is not a whole number in decimal: the lab&apos;s numbers are ints, such as 0, 1 or 42.</source>
        <translation>«%1» — не целое десятичное число: числа в лабораторной — это int, например 0, 1 или 42.</translation>
    </message>
    <message>
        <source>%1 is too large for an int, which holds at most 2147483647.</source>
        <translation>Число %1 слишком велико для int: int вмещает не больше 2147483647.</translation>
    </message>
    <message>
        <source>This text is not closed: end it with &quot; on the same line.</source>
        <translation>Текст в кавычках не закрыт: закончите его знаком &quot; в той же строке.</translation>
    </message>
    <message>
        <source>This character is not closed: end it with &apos; on the same line.</source>
        <translation>Символьная константа не закрыта: закончите её знаком &apos; в той же строке.</translation>
    </message>
    <message>
        <source>\%1 is not an escape the lab knows: use \n, \t, \\, \&quot; or \&apos;.</source>
        <translation>Лабораторная не знает управляющей последовательности \%1: используйте \n, \t, \\, \&quot; или \&apos;.</translation>
    </message>
    <message>
        <source>Expected %1 at the end of this line.</source>
        <translation>Ожидается %1 в конце этой строки.</translation>
    </message>
    <message>
        <source>Expected %1 before the end of the file.</source>
        <translation>Ожидается %1 до конца файла.</translation>
    </message>
    <message>
        <source>Expected %1 before %2.</source>
        <translation>Ожидается %1 перед %2.</translation>
    </message>
    <message>
        <source>%1 is not part of the lab&apos;s C++: %2</source>
        <translation>%1 не входит в C++ лабораторной: %2</translation>
    </message>
    <message>
        <source>A template</source>
        <translation>Шаблон</translation>
    </message>
    <message>
        <source>write the function for the type it is used with.</source>
        <translation>напишите функцию для того типа, с которым она используется.</translation>
    </message>
    <message>
        <source>A type of your own</source>
        <translation>Собственный тип</translation>
    </message>
    <message>
        <source>the lab has one struct, zveno, declared for you.</source>
        <translation>в лабораторной одна структура, zveno, и она уже объявлена.</translation>
    </message>
    <message>
        <source>typedef</source>
        <translation>typedef</translation>
    </message>
    <message>
        <source>write the type itself, such as zveno *.</source>
        <translation>пишите сам тип, например zveno *.</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>switch</translation>
    </message>
    <message>
        <source>use if and else.</source>
        <translation>используйте if и else.</translation>
    </message>
    <message>
        <source>goto</source>
        <translation>goto</translation>
    </message>
    <message>
        <source>use a loop with break or continue.</source>
        <translation>используйте цикл с break или continue.</translation>
    </message>
    <message>
        <source>An exception</source>
        <translation>Исключение</translation>
    </message>
    <message>
        <source>return a value that says what happened.</source>
        <translation>верните значение, которое сообщает, что произошло.</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>write the type: int, bool, string or zveno *.</source>
        <translation>напишите тип: int, bool, string или zveno *.</translation>
    </message>
    <message>
        <source>the lab&apos;s types are int, bool, string and zveno *.</source>
        <translation>типы лабораторной — int, bool, string и zveno *.</translation>
    </message>
    <message>
        <source>sizeof</source>
        <translation>sizeof</translation>
    </message>
    <message>
        <source>count the nodes by walking the list.</source>
        <translation>посчитайте узлы, пройдя по списку.</translation>
    </message>
    <message>
        <source>A cast</source>
        <translation>Приведение типа</translation>
    </message>
    <message>
        <source>the lab&apos;s values are used as the types they are.</source>
        <translation>значения в лабораторной используются с теми типами, которые у них есть.</translation>
    </message>
    <message>
        <source>a line is shown with Memo2-&gt;Lines.Add(text) and read with Memo1-&gt;Lines[i].</source>
        <translation>строку выводят через Memo2-&gt;Lines.Add(text), а читают через Memo1-&gt;Lines[i].</translation>
    </message>
    <message>
        <source>make a node with new zveno{value} and free it with delete p.</source>
        <translation>создавайте узел через new zveno{value}, а освобождайте через delete p.</translation>
    </message>
    <message>
        <source>this</source>
        <translation>this</translation>
    </message>
    <message>
        <source>name the form&apos;s controls directly: Memo1, Edit1.</source>
        <translation>называйте компоненты формы прямо по имени: Memo1, Edit1.</translation>
    </message>
    <message>
        <source>%1 is in the namespace std: write std::%1, or using namespace std; at the top of the file.</source>
        <translation>%1 находится в пространстве имён std: напишите std::%1 или using namespace std; в начале файла.</translation>
    </message>
    <message>
        <source>std::%1</source>
        <translation>std::%1</translation>
    </message>
    <message>
        <source>of the standard library the lab has string, to_string and move.</source>
        <translation>из стандартной библиотеки в лабораторной есть string, to_string и move.</translation>
    </message>
    <message>
        <source>A struct of your own</source>
        <translation>Собственная структура</translation>
    </message>
    <message>
        <source>Expected a type: int, bool, string or zveno *.</source>
        <translation>Ожидается тип: int, bool, string или zveno *.</translation>
    </message>
    <message>
        <source>A pointer to a pointer</source>
        <translation>Указатель на указатель</translation>
    </message>
    <message>
        <source>pass the pointer by reference: zveno *&amp;p.</source>
        <translation>передайте указатель по ссылке: zveno *&amp;p.</translation>
    </message>
    <message>
        <source>An rvalue reference</source>
        <translation>Rvalue-ссылка</translation>
    </message>
    <message>
        <source>take the value, or a const reference: const string &amp;s.</source>
        <translation>принимайте значение или константную ссылку: const string &amp;s.</translation>
    </message>
    <message>
        <source>A zveno is reached by a pointer: write zveno *.</source>
        <translation>К zveno обращаются через указатель: пишите zveno *.</translation>
    </message>
    <message>
        <source>A control is reached by a pointer: write TMemo *, TEdit * or TObject *.</source>
        <translation>К компоненту обращаются через указатель: пишите TMemo *, TEdit * или TObject *.</translation>
    </message>
    <message>
        <source>A pointer to an int, bool or string</source>
        <translation>Указатель на int, bool или string</translation>
    </message>
    <message>
        <source>pointers in the lab point to nodes: zveno *.</source>
        <translation>указатели в лабораторной указывают на узлы: zveno *.</translation>
    </message>
    <message>
        <source>A variable cannot be void: give it a type such as int.</source>
        <translation>Переменная не может иметь тип void: дайте ей тип, например int.</translation>
    </message>
    <message>
        <source>A preprocessor line</source>
        <translation>Строка препроцессора</translation>
    </message>
    <message>
        <source>the lab reads #include lines and nothing else.</source>
        <translation>лабораторная понимает только строки #include.</translation>
    </message>
    <message>
        <source>A namespace other than std</source>
        <translation>Пространство имён, отличное от std,</translation>
    </message>
    <message>
        <source>write using namespace std; or nothing.</source>
        <translation>напишите using namespace std; или ничего.</translation>
    </message>
    <message>
        <source>This using declaration</source>
        <translation>Такое объявление using</translation>
    </message>
    <message>
        <source>write using namespace std;.</source>
        <translation>напишите using namespace std;.</translation>
    </message>
    <message>
        <source>A namespace of your own</source>
        <translation>Собственное пространство имён</translation>
    </message>
    <message>
        <source>write the functions at the top of the file.</source>
        <translation>пишите функции прямо в файле, вне пространств имён.</translation>
    </message>
    <message>
        <source>Declaring zveno again</source>
        <translation>Повторное объявление zveno</translation>
    </message>
    <message>
        <source>it is declared for you: struct zveno { string value; zveno *next; };</source>
        <translation>структура уже объявлена: struct zveno { string value; zveno *next; };</translation>
    </message>
    <message>
        <source>a name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>Returning a reference</source>
        <translation>Возврат ссылки</translation>
    </message>
    <message>
        <source>return the value, or change a reference parameter.</source>
        <translation>верните значение или измените параметр-ссылку.</translation>
    </message>
    <message>
        <source>A default argument</source>
        <translation>Аргумент по умолчанию</translation>
    </message>
    <message>
        <source>pass every argument in the call.</source>
        <translation>передавайте все аргументы при вызове.</translation>
    </message>
    <message>
        <source>An array</source>
        <translation>Массив</translation>
    </message>
    <message>
        <source>keep the values in a list of nodes.</source>
        <translation>храните значения в списке узлов.</translation>
    </message>
    <message>
        <source>This part of a function&apos;s head</source>
        <translation>Эта часть заголовка функции</translation>
    </message>
    <message>
        <source>write the function as void name(parameters) { … }.</source>
        <translation>пишите функцию так: void name(parameters) { … }.</translation>
    </message>
    <message>
        <source>Give a variable its value with =: int n = 0;</source>
        <translation>Значение переменной задают через =: int n = 0;</translation>
    </message>
    <message>
        <source>A range for</source>
        <translation>Цикл for по диапазону</translation>
    </message>
    <message>
        <source>walk the list with a pointer: for (zveno *p = head; p; p = p-&gt;next).</source>
        <translation>проходите по списку указателем: for (zveno *p = head; p; p = p-&gt;next).</translation>
    </message>
    <message>
        <source>delete[]</source>
        <translation>delete[]</translation>
    </message>
    <message>
        <source>the lab has no arrays: free a node with delete p.</source>
        <translation>в лабораторной нет массивов: освобождайте узел через delete p.</translation>
    </message>
    <message>
        <source>This else has no if before it: check the braces and semicolons above.</source>
        <translation>Перед этим else нет if: проверьте фигурные скобки и точки с запятой выше.</translation>
    </message>
    <message>
        <source>declare the local as int n = 0;.</source>
        <translation>объявляйте локальную переменную так: int n = 0;.</translation>
    </message>
    <message>
        <source>A function cannot be declared inside another: declare it at the top of the file.</source>
        <translation>Функцию нельзя объявить внутри другой функции: объявите её вне функций, на уровне файла.</translation>
    </message>
    <message>
        <source>A declaration in a condition</source>
        <translation>Объявление в условии</translation>
    </message>
    <message>
        <source>declare the variable before it.</source>
        <translation>объявите переменную перед ним.</translation>
    </message>
    <message>
        <source>The comma operator</source>
        <translation>Оператор «запятая»</translation>
    </message>
    <message>
        <source>write each step as a statement of its own.</source>
        <translation>запишите каждое действие отдельным оператором.</translation>
    </message>
    <message>
        <source>The ?: operator</source>
        <translation>Оператор ?:</translation>
    </message>
    <message>
        <source>the lab&apos;s ints are added, subtracted, multiplied and divided.</source>
        <translation>числа int в лабораторной только складывают, вычитают, умножают и делят.</translation>
    </message>
    <message>
        <source>a line is shown with Memo2-&gt;Lines.Add(text).</source>
        <translation>строку выводят через Memo2-&gt;Lines.Add(text).</translation>
    </message>
    <message>
        <source>Taking an address with &amp;</source>
        <translation>Взятие адреса через &amp;</translation>
    </message>
    <message>
        <source>pass the variable by reference: zveno *&amp;p.</source>
        <translation>передайте переменную по ссылке: zveno *&amp;p.</translation>
    </message>
    <message>
        <source>delete is a statement of its own: delete p;</source>
        <translation>delete — отдельный оператор: delete p;</translation>
    </message>
    <message>
        <source>new of anything but a node</source>
        <translation>new для чего-либо, кроме узла,</translation>
    </message>
    <message>
        <source>make a node with new zveno{value}.</source>
        <translation>создавайте узел через new zveno{value}.</translation>
    </message>
    <message>
        <source>Expected zveno after new: new zveno{value, next}.</source>
        <translation>После new ожидается zveno: new zveno{value, next}.</translation>
    </message>
    <message>
        <source>An array of nodes</source>
        <translation>Массив узлов</translation>
    </message>
    <message>
        <source>make one node at a time with new zveno{value}.</source>
        <translation>создавайте узлы по одному через new zveno{value}.</translation>
    </message>
    <message>
        <source>a member&apos;s name</source>
        <translation>имя члена</translation>
    </message>
    <message>
        <source>A character</source>
        <translation>Символьная константа</translation>
    </message>
    <message>
        <source>write a text in double quotes: &quot;a&quot;.</source>
        <translation>пишите текст в двойных кавычках: &quot;a&quot;.</translation>
    </message>
    <message>
        <source>A name with ::</source>
        <translation>Имя с ::</translation>
    </message>
    <message>
        <source>name the function or variable itself.</source>
        <translation>пишите само имя функции или переменной.</translation>
    </message>
    <message>
        <source>The file ends in the middle of an expression.</source>
        <translation>Файл заканчивается посреди выражения.</translation>
    </message>
    <message>
        <source>This line ends in the middle of an expression.</source>
        <translation>Эта строка заканчивается посреди выражения.</translation>
    </message>
    <message>
        <source>Expected a value, a name or ( before %1.</source>
        <translation>Ожидается значение, имя или ( перед %1.</translation>
    </message>
    <message>
        <source>When the run ends, head points to the node deleted at line %1.</source>
        <translation>В конце выполнения head указывает на узел, удалённый в строке %1.</translation>
    </message>
    <message>
        <source>When the run ends, the list&apos;s node %1 links to the node deleted at line %2.</source>
        <translation>В конце выполнения узел %1 списка ссылается на узел, удалённый в строке %2.</translation>
    </message>
    <message>
        <source>When the run ends, the list&apos;s last node, made at line %1, has a next never given a value: make it with new zveno{value, nullptr}.</source>
        <translation>В конце выполнения у последнего узла списка, созданного в строке %1, next так и не получил значения: создавайте узел через new zveno{value, nullptr}.</translation>
    </message>
    <message>
        <source>The loop at line %1 ran %L2 times and did not end: the run stops after %L3 steps. Check that each time round it comes nearer to its end (p = p-&gt;next).</source>
        <translation>Цикл в строке %1 не закончился (повторений: %L2): выполнение останавливается после %L3 шагов. Проверьте, что каждый проход цикла приближает его к концу (p = p-&gt;next).</translation>
    </message>
    <message>
        <source>The run did not end within %L1 steps.</source>
        <translation>Выполнение не закончилось за %L1 шагов.</translation>
    </message>
    <message>
        <source>Calls are nested %L1 deep, and %2 is called again: a recursion that does not end, or a list too long to walk by recursion. Check that it stops (if (p == nullptr) return ...).</source>
        <translation>Глубина вложенных вызовов — %L1, а %2 вызывается снова: либо рекурсия не заканчивается, либо список слишком длинный для обхода рекурсией. Проверьте, что она останавливается (if (p == nullptr) return ...).</translation>
    </message>
    <message>
        <source>%1 points to a node deleted already, at line %2: a node is deleted once.</source>
        <translation>%1 указывает на узел, уже удалённый в строке %2: узел удаляют только один раз.</translation>
    </message>
    <message>
        <source>%1 is read before it is given a value: the node made at line %2 by new zveno has none. Make it with new zveno{value, nullptr}, or give its next a value first.</source>
        <translation>%1 читается до того, как получил значение: у узла, созданного в строке %2 через new zveno, его нет. Создавайте узел через new zveno{value, nullptr} или сначала задайте значение его next.</translation>
    </message>
    <message>
        <source>%1 is read before it is given a value (it is declared at line %2): give it one where it is declared.</source>
        <translation>Переменная %1 читается до того, как получила значение (она объявлена в строке %2): задайте ей значение там, где она объявлена.</translation>
    </message>
    <message>
        <source>Division by zero: the divisor is 0 here.</source>
        <translation>Деление на ноль: здесь делитель равен 0.</translation>
    </message>
    <message>
        <source>The remainder of a division by zero: the divisor is 0 here.</source>
        <translation>Остаток от деления на ноль: здесь делитель равен 0.</translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n line(s), numbered from 0: there is no line %2.</source>
        <translation>
            <numerusform>В %1 %n строка, нумерация с 0: строки %2 нет.</numerusform>
            <numerusform>В %1 %n строки, нумерация с 0: строки %2 нет.</numerusform>
            <numerusform>В %1 %n строк, нумерация с 0: строки %2 нет.</numerusform>
        </translation>
    </message>
    <message>
        <source>%L1 nodes are made, and another here: a loop that makes nodes without end?</source>
        <translation>Создано узлов: %L1, и здесь создаётся ещё один: может быть, цикл создаёт узлы без конца?</translation>
    </message>
    <message>
        <source>%1 is nullptr here: it points to no control.</source>
        <translation>%1 здесь равен nullptr: он не указывает ни на какой компонент.</translation>
    </message>
    <message>
        <source>%1 holds %L2 lines, and one more is added here: a loop that adds lines without end?</source>
        <translation>В %1 уже строк: %L2, и здесь добавляется ещё одна: может быть, цикл добавляет строки без конца?</translation>
    </message>
    <message>
        <source>%1 is nullptr here: it points to no node, so %2 has none to reach. Test it first: if (%1 != nullptr).</source>
        <translation>%1 здесь равен nullptr: он не указывает ни на какой узел, так что для %2 нет узла. Сначала проверьте его: if (%1 != nullptr).</translation>
    </message>
    <message>
        <source>%1 points to a node deleted at line %2: %3 is not there any more. Take what you need from a node before deleting it.</source>
        <translation>%1 указывает на узел, удалённый в строке %2: %3 больше не существует. Берите из узла всё нужное до того, как удалить его.</translation>
    </message>
    <message>
        <source>%1 comes to %L2, past what an int holds (%L3 to %L4).</source>
        <translation>%1 даёт %L2 — это за пределами int (от %L3 до %L4).</translation>
    </message>
    <message>
        <source>A text grows past %L1 bytes here: the run stops before it takes the memory.</source>
        <translation>Здесь строка становится длиннее %L1 байт: выполнение останавливается раньше, чем она займёт эту память.</translation>
    </message>
    <message>
        <source>%1 is the form&apos;s: it is seen in the form&apos;s handlers. Pass it to this function as a parameter (TMemo *memo), or write Form1-&gt;%1.</source>
        <translation>%1 принадлежит форме: он виден в обработчиках формы. Передайте его в эту функцию параметром (TMemo *memo) или напишите Form1-&gt;%1.</translation>
    </message>
    <message>
        <source>Form1 is a pointer to the form: its controls are reached with -&gt;, as in Form1-&gt;%1.</source>
        <translation>Form1 — указатель на форму: к её компонентам обращаются через -&gt;, как в Form1-&gt;%1.</translation>
    </message>
    <message>
        <source>The form has no control %1 in the lab: it has Memo1, Memo2, Edit1 and Edit2.</source>
        <translation>В лабораторной у формы нет компонента %1: у неё есть Memo1, Memo2, Edit1 и Edit2.</translation>
    </message>
    <message>
        <source>When the run ends, the list does not end: its node %1 links back to its node %2, and a walk along it would never stop.</source>
        <translation>В конце выполнения список не кончается: его узел %1 ссылается назад, на узел %2, и обход списка никогда бы не остановился.</translation>
    </message>
    <message>
        <source>The initial value of %1</source>
        <translation>Начальное значение %1</translation>
    </message>
    <message>
        <source>The value %1 returns</source>
        <translation>Значение, которое возвращает %1,</translation>
    </message>
    <message>
        <source>A value of type %1 is not true or false: compare it, as in s != &quot;&quot;.</source>
        <translation>Значение типа %1 не бывает истинным или ложным: сравните его, например s != &quot;&quot;.</translation>
    </message>
    <message>
        <source>%1 is to be of type %2, and this is of type %3.%4</source>
        <translation>%1: нужен тип %2, а здесь тип %3.%4</translation>
    </message>
    <message>
        <source>%1 is a reference: it needs a variable of type %2 to refer to, and this is not one.</source>
        <translation>%1 — ссылка: ей нужна переменная типа %2, а здесь не такая переменная.</translation>
    </message>
    <message>
        <source>%1 is a reference: it needs a variable that may change, and this one is const.</source>
        <translation>%1 — ссылка: ей нужна изменяемая переменная, а эта объявлена const.</translation>
    </message>
    <message>
        <source>The members of Lines are reached with ., as in Memo1-&gt;Lines.%1.</source>
        <translation>К членам Lines обращаются через ., как в Memo1-&gt;Lines.%1.</translation>
    </message>
    <message>
        <source>A value of type %1 has no members: only nodes, the form and its controls do.</source>
        <translation>У значения типа %1 нет членов: они есть только у узлов, формы и её компонентов.</translation>
    </message>
    <message>
        <source>Only a function is called: this is of type %1.</source>
        <translation>Вызвать можно только функцию, а здесь значение типа %1.</translation>
    </message>
    <message>
        <source>The parameter %1 of %2</source>
        <translation>Параметр %1 функции %2</translation>
    </message>
    <message>
        <source>Only a pointer to a node is followed with *: this is of type %1.</source>
        <translation>Через * переходят только по указателю на узел, а здесь значение типа %1.</translation>
    </message>
    <message>
        <source>%1 is for numbers: this is of type %2.</source>
        <translation>%1 применяется к числам, а здесь значение типа %2.</translation>
    </message>
    <message>
        <source>%1 is for int variables: this is of type %2.</source>
        <translation>%1 применяется к переменным типа int, а здесь значение типа %2.</translation>
    </message>
    <message>
        <source>Values of type %1 and %2 are not compared.</source>
        <translation>Значения типов %1 и %2 не сравнивают.</translation>
    </message>
    <message>
        <source>%1 is not for values of type %2 and %3.</source>
        <translation>%1 не применяется к значениям типов %2 и %3.</translation>
    </message>
    <message>
        <source>Edit1&apos;s text for --run; E1 starts as it.</source>
        <translation>Текст Edit1 для --run; с него же начинается E1.</translation>
    </message>
    <message>
        <source>Edit2&apos;s text for --run; E starts as it.</source>
        <translation>Текст Edit2 для --run; с него же начинается E.</translation>
    </message>
    <message numerus="yes">
        <source>%1 takes %n argument(s), and the call gives %2.</source>
        <translation>
            <numerusform>%1 принимает %n аргумент, а в вызове их %2.</numerusform>
            <numerusform>%1 принимает %n аргумента, а в вызове их %2.</numerusform>
            <numerusform>%1 принимает %n аргументов, а в вызове их %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file has no function %1 to run.</source>
        <translation>В файле нет функции %1, которую можно запустить.</translation>
    </message>
    <message>
        <source>The call %1 has no closing parenthesis.</source>
        <translation>В вызове %1 нет закрывающей скобки.</translation>
    </message>
    <message>
        <source>The argument %1 is none of the unit&apos;s variables or controls, nor an int, a text in quotes, true, false or nullptr.</source>
        <translation>Аргумент %1 — не переменная модуля, не компонент, не число int, не текст в кавычках и не true, false или nullptr.</translation>
    </message>
    <message>
        <source>The parameter %1 is a reference: give it one of the unit&apos;s variables.</source>
        <translation>Параметр %1 — ссылка: передайте ему одну из переменных модуля.</translation>
    </message>
    <message>
        <source>The argument %1 is not of the type of the parameter %2.</source>
        <translation>Тип аргумента %1 не совпадает с типом параметра %2.</translation>
    </message>
    <message>
        <source>%1 cannot be run by its name alone: its parameter %2 is none of the unit&apos;s variables (head, cursor, probe, newNode, E, E1, lineNo, searching) or controls. Write the call out, as in %1(head, &quot;b&quot;).</source>
        <translation>%1 нельзя запустить по одному имени: её параметр %2 — не переменная модуля (head, cursor, probe, newNode, E, E1, lineNo, searching) и не компонент. Напишите вызов полностью, например %1(head, &quot;b&quot;).</translation>
    </message>
    <message>
        <source>The run could not start: the system has no memory for its stack. Close some programs and run it again.</source>
        <translation>Выполнение не началось: у системы нет памяти для его стека. Закройте какие-нибудь программы и запустите снова.</translation>
    </message>
    <message>
        <source>%1 is a name the lab declares for you: give yours another name.</source>
        <translation>%1 — имя, которое лабораторная объявляет сама: дайте своему другое имя.</translation>
    </message>
    <message>
        <source>%1 is already a variable&apos;s or the lab&apos;s name: give the function another name.</source>
        <translation>%1 — уже имя переменной или имя из лабораторной: дайте функции другое имя.</translation>
    </message>
    <message>
        <source>%1 is declared in the head of this for: give the local its own name.</source>
        <translation>%1 объявлена в заголовке этого for: дайте локальной переменной своё имя.</translation>
    </message>
    <message>
        <source>%1 is const: give it its value where it is declared.</source>
        <translation>%1 объявлена const: задайте ей значение там, где она объявлена.</translation>
    </message>
    <message>
        <source>%1 is to be a zveno *, and this points to a const node: write const zveno * there.</source>
        <translation>%1: нужен zveno *, а здесь указатель на константный узел: напишите там const zveno *.</translation>
    </message>
    <message>
        <source>%1 is declared further down: declare it above its first use.</source>
        <translation>%1 объявлена ниже: объявите её выше первого использования.</translation>
    </message>
    <message>
        <source>std::move is for a variable&apos;s value: an int, a bool, a string or a pointer.</source>
        <translation>std::move применяется к значению переменной: int, bool, string или указателю.</translation>
    </message>
    <message>
        <source>This node may not change here: it is reached through a const zveno *.</source>
        <translation>Здесь этот узел менять нельзя: до него дошли через const zveno *.</translation>
    </message>
    <message>
        <source>«%1» starts with 0, which makes it octal in C++: write it without the 0.</source>
        <translation>«%1» начинается с 0, и в C++ это восьмеричное число: напишите его без 0.</translation>
    </message>
    <message>
        <source>An escape of digits is octal in C++: write \n, \t, or the character itself.</source>
        <translation>Экранирование цифрами в C++ восьмеричное: пишите \n, \t или сам символ.</translation>
    </message>
    <message>
        <source>This is nested too deeply: more than %1 levels of statements, parentheses or operators. Split it into statements or functions.</source>
        <translation>Слишком глубокая вложенность: больше %1 уровней операторов, скобок или операций. Разбейте это на отдельные операторы или функции.</translation>
    </message>
    <message>
        <source>A pointer to a const control</source>
        <translation>Указатель на константный компонент</translation>
    </message>
    <message>
        <source>write TMemo *, TEdit * or TObject *.</source>
        <translation>пишите TMemo *, TEdit * или TObject *.</translation>
    </message>
    <message>
        <source>An #include of a file of your own</source>
        <translation>#include собственного файла</translation>
    </message>
    <message>
        <source>the lab is one file: #include &lt;string&gt; and the like only.</source>
        <translation>лабораторная — это один файл: только #include &lt;string&gt; и подобные.</translation>
    </message>
    <message>
        <source>extern</source>
        <translation>extern</translation>
    </message>
    <message>
        <source>declare the variable itself: int n = 0;.</source>
        <translation>объявите саму переменную: int n = 0;.</translation>
    </message>
    <message>
        <source>The run&apos;s texts take more than %L1 MB here: it stops before it takes the memory.</source>
        <translation>Строки выполнения занимают здесь больше %L1 МБ: выполнение останавливается раньше, чем займёт эту память.</translation>
    </message>
    <message>
        <source>%1 returns a pointer to the node deleted at line %2: the node is not there any more.</source>
        <translation>%1 возвращает указатель на узел, удалённый в строке %2: этого узла больше нет.</translation>
    </message>
    <message>
        <source>%1 ends without returning a value: end each path with return.</source>
        <translation>%1 заканчивается, не вернув значения: завершайте каждый путь оператором return.</translation>
    </message>
    <message>
        <source>The run nests too deeply here: calls within expressions within calls, %L1 levels. Check that the recursion stops.</source>
        <translation>Здесь выполнение вложено слишком глубоко: вызовы внутри выражений внутри вызовов, %L1 уровней. Проверьте, что рекурсия останавливается.</translation>
    </message>
    <message>
        <source>%1 refers to a member of the node deleted at line %2: the node is not there any more.</source>
        <translation>%1 ссылается на член узла, удалённого в строке %2: этого узла больше нет.</translation>
    </message>
    <message>
        <source>This changes a member of the node deleted at line %1, through a reference to it: the node is not there any more.</source>
        <translation>Здесь через ссылку меняется член узла, удалённого в строке %1: этого узла больше нет.</translation>
    </message>
    <message>
        <source>In braces a value is not narrowed: this does not become a bool. Write bool %1 = (… != 0);</source>
        <translation>В фигурных скобках значение не сужается: это не становится bool. Напишите bool %1 = (… != 0);</translation>
    </message>
    <message>
        <source>--run prints what it came to as one JSON object; --check, an array of one object a file.</source>
        <translation>--run выводит результат одним объектом JSON; --check — массивом, по объекту на файл.</translation>
    </message>
    <message>
        <source>Checks the lab files given after the options against a task: one of the program&apos;s (insert-before, delete-first, delete-all, reverse, count, insert-end, move-to-front, dedupe) or a task file.</source>
        <translation>Проверяет файлы лабораторной, указанные после параметров, по заданию: одному из заданий программы (insert-before, delete-first, delete-all, reverse, count, insert-end, move-to-front, dedupe) или файлу задания.</translation>
    </message>
    <message>
        <source>task</source>
        <translation>задание</translation>
    </message>
    <message>
        <source>--check needs a task and the files to check: listlab --check insert-before lab.cpp</source>
        <translation>--check нужны задание и файлы для проверки: listlab --check insert-before lab.cpp</translation>
    </message>
    <message>
        <source>No task %1: neither a file nor one of the program&apos;s (%2).</source>
        <translation>Нет задания %1: это не файл и не одно из заданий программы (%2).</translation>
    </message>
    <message>
        <source>%1: not checked: it does not compile</source>
        <translation>%1: не проверен: не компилируется</translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n test(s) passed</source>
        <translation>
            <numerusform>%1: пройден %2 из %n теста</numerusform>
            <numerusform>%1: пройдено %2 из %n тестов</numerusform>
            <numerusform>%1: пройдено %2 из %n тестов</numerusform>
        </translation>
    </message>
    <message>
        <source>  passed: %1</source>
        <translation>  пройден: %1</translation>
    </message>
    <message>
        <source>  FAILED: %1: %2</source>
        <translation>  НЕ ПРОЙДЕН: %1: %2</translation>
    </message>
    <message>
        <source>at the head</source>
        <translation>в голове списка</translation>
    </message>
    <message>
        <source>after %1</source>
        <translation>после %1</translation>
    </message>
    <message>
        <source>node %1 is missing %2</source>
        <translation>нет узла %1 %2</translation>
    </message>
    <message>
        <source>node %1 is one too many, %2</source>
        <translation>узел %1 лишний, %2</translation>
    </message>
    <message>
        <source>%1, %2 was expected, got %3</source>
        <translation>%1 ожидался %2, получен %3</translation>
    </message>
    <message>
        <source>%1 lacks line %2, %3</source>
        <translation>в %1 нет строки %2, %3</translation>
    </message>
    <message>
        <source>%1 has a line too many: line %2, %3</source>
        <translation>в %1 лишняя строка: строка %2, %3</translation>
    </message>
    <message>
        <source>%1&apos;s line %2: %3 was expected, got %4</source>
        <translation>%1, строка %2: ожидалась %3, получена %4</translation>
    </message>
    <message>
        <source>stopped at line %1: %2</source>
        <translation>упало в строке %1: %2</translation>
    </message>
    <message>
        <source>node %1 is a new one: the task asks for the list&apos;s own nodes, relinked, not a list built anew</source>
        <translation>узел %1 — новый: задание просит переставить ссылки между узлами самого списка, а не строить список заново</translation>
    </message>
    <message>
        <source>leak: not deleted when taken out of the list: %1</source>
        <translation>утечка: не освобождены после удаления из списка: %1</translation>
    </message>
    <message>
        <source>this line is not UTF-8 text</source>
        <translation>эта строка — не текст в UTF-8</translation>
    </message>
    <message>
        <source>expected «key: value», or a section such as [start]</source>
        <translation>ожидается «ключ: значение» или раздел, например [start]</translation>
    </message>
    <message>
        <source>a task&apos;s name is lower-case letters, digits and dashes: insert-before</source>
        <translation>имя задания — строчные латинские буквы, цифры и дефисы: insert-before</translation>
    </message>
    <message>
        <source>«%1» is yes or no</source>
        <translation>«%1» — это yes или no</translation>
    </message>
    <message>
        <source>unknown key «%1»: a task has name, title en, title ru, handler, in place and frees</source>
        <translation>неизвестный ключ «%1»: у задания есть name, title en, title ru, handler, in place и frees</translation>
    </message>
    <message>
        <source>a second [%1]</source>
        <translation>второй раздел [%1]</translation>
    </message>
    <message>
        <source>a test has list, memo1, memo2, E and E1, each «key: &quot;value&quot; …», and its name in another language: «name ru: …»</source>
        <translation>у теста есть list, memo1, memo2, E и E1, каждый в виде «ключ: &quot;значение&quot; …», и его имя на другом языке: «name ru: …»</translation>
    </message>
    <message>
        <source>«%1» a second time in this test</source>
        <translation>«%1» второй раз в этом тесте</translation>
    </message>
    <message>
        <source>values are written in double quotes, \&quot; and \\ within them: &quot;a b&quot;</source>
        <translation>значения пишутся в двойных кавычках, внутри них \&quot; и \\: &quot;a b&quot;</translation>
    </message>
    <message>
        <source>«%1» is one text in double quotes</source>
        <translation>«%1» — это один текст в двойных кавычках</translation>
    </message>
    <message>
        <source>the task has no name: «name: insert-before»</source>
        <translation>у задания нет имени: «name: insert-before»</translation>
    </message>
    <message>
        <source>the task has no title: «title en: Insert E1 before E»</source>
        <translation>у задания нет заголовка: «title ru: Вставить E1 перед E»</translation>
    </message>
    <message>
        <source>the task needs a [start] and a [solution]</source>
        <translation>заданию нужны [start] и [solution]</translation>
    </message>
    <message>
        <source>the task has no [test …]</source>
        <translation>у задания нет ни одного [test …]</translation>
    </message>
    <message>
        <source>en</source>
        <comment>the folder of the examples and tasks written in this language</comment>
        <translation>ru</translation>
    </message>
    <message>
        <source>The task&apos;s own solution has no %1.</source>
        <translation>В эталонном решении задания нет %1.</translation>
    </message>
    <message>
        <source>The task&apos;s own solution does not compile: line %1: %2</source>
        <translation>Эталонное решение задания не компилируется: строка %1: %2</translation>
    </message>
    <message>
        <source>the task&apos;s own solution fails here, %1</source>
        <translation>здесь падает само эталонное решение задания: %1</translation>
    </message>
    <message>
        <source>a task has at most %1 tests</source>
        <translation>в задании не больше %1 тестов</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
</context>
<context>
    <name>LabLauncher</name>
    <message>
        <source>Own code</source>
        <translation>Свой код</translation>
    </message>
    <message>
        <source>Own code (F4)</source>
        <translation>Свой код (F4)</translation>
    </message>
    <message>
        <source>// the function to run and press F5: it runs on a copy of the main window&apos;s list.</source>
        <translation>// функцию для запуска и нажмите F5: она выполнится на копии списка главного окна.</translation>
    </message>
    <message>
        <source>// The program&apos;s own %1 and the functions it calls. Change them, choose</source>
        <translation>// %1 самой программы и функции, которые он вызывает. Измените их, выберите</translation>
    </message>
    <message>
        <source>The program&apos;s own «Преобразование списка» (Button2Click)</source>
        <translation>«Преобразование списка» самой программы (Button2Click)</translation>
    </message>
    <message>
        <source>The program&apos;s own «создание списка» (Button1Click)</source>
        <translation>«создание списка» самой программы (Button1Click)</translation>
    </message>
    <message>
        <source>Insert E1 before E</source>
        <translation>Вставить E1 перед E</translation>
    </message>
    <message>
        <source>Delete the first node equal to E</source>
        <translation>Удалить первый узел, равный E</translation>
    </message>
    <message>
        <source>Delete every node equal to E</source>
        <translation>Удалить все узлы, равные E</translation>
    </message>
    <message>
        <source>Reverse the list</source>
        <translation>Перевернуть список</translation>
    </message>
    <message>
        <source>Count the nodes equal to E</source>
        <translation>Посчитать узлы, равные E</translation>
    </message>
    <message>
        <source>Insert E1 at the end</source>
        <translation>Вставить E1 в конец</translation>
    </message>
</context>
<context>
    <name>LabReplay</name>
    <message>
        <source>Line %1.</source>
        <translation>Строка %1.</translation>
    </message>
    <message>
        <source>The condition is true.</source>
        <translation>Условие истинно.</translation>
    </message>
    <message>
        <source>The condition is false.</source>
        <translation>Условие ложно.</translation>
    </message>
    <message>
        <source>next of %1</source>
        <translation>поле next (%1)</translation>
    </message>
    <message>
        <source>delete: %1 is freed; a pointer that still holds it must not be used.</source>
        <translation>delete: %1 освобождён; указателем, который всё ещё хранит его адрес, пользоваться нельзя.</translation>
    </message>
    <message>
        <source>The node&apos;s value is now %1.</source>
        <translation>Значение узла теперь %1.</translation>
    </message>
    <message>
        <source>%1 equals %2 byte for byte.</source>
        <translation>%1 совпадает с %2 байт в байт.</translation>
    </message>
    <message>
        <source>%1 differs from %2.</source>
        <translation>%1 отличается от %2.</translation>
    </message>
    <message>
        <source>%1 is called.</source>
        <translation>Вызывается %1.</translation>
    </message>
    <message>
        <source>%1 returns.</source>
        <translation>%1 завершается.</translation>
    </message>
    <message>
        <source>%1 returns %2.</source>
        <translation>%1 возвращает %2.</translation>
    </message>
    <message>
        <source>Its locals go out of scope.</source>
        <translation>Локальные переменные блока выходят из области видимости.</translation>
    </message>
    <message>
        <source>%1 is made.</source>
        <translation>Создан %1.</translation>
    </message>
    <message>
        <source>node %1</source>
        <translation>узел %1</translation>
    </message>
    <message>
        <source>%1 differs from %2 only in blanks at either end.</source>
        <translation>%1 отличается от %2 только пробелами в начале или в конце.</translation>
    </message>
    <message>
        <source>%1 differs from %2 only in letter case.</source>
        <translation>%1 отличается от %2 только регистром букв.</translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message>
        <source>empty</source>
        <translation>пуст</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Function to run</source>
        <translation>Функция для запуска</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Найти:</translation>
    </message>
    <message>
        <source>«%1» is not in the code.</source>
        <translation>«%1» в коде нет.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Открыть…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Сохранить &amp;как…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Find…</source>
        <translation>&amp;Найти…</translation>
    </message>
    <message>
        <source>&amp;Next problem</source>
        <translation>Следующая &amp;ошибка</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>&amp;Actual size</source>
        <translation>&amp;Обычный размер</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запуск</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Function:</source>
        <translation>Функция:</translation>
    </message>
    <message>
        <source>Run (F5)</source>
        <translation>Запуск (F5)</translation>
    </message>
    <message>
        <source>The code could not be kept for the next start. %1</source>
        <translation>Код не удалось сохранить до следующего запуска. %1</translation>
    </message>
    <message>
        <source>Own code</source>
        <translation>Свой код</translation>
    </message>
    <message>
        <source>Line %1: error: %2</source>
        <translation>Строка %1: ошибка: %2</translation>
    </message>
    <message>
        <source>Line %1: warning: %2</source>
        <translation>Строка %1: предупреждение: %2</translation>
    </message>
    <message numerus="yes">
        <source>Not run: the code has %n error(s). F8 goes to the next one.</source>
        <translation>
            <numerusform>Не запущено: в коде %n ошибка. F8 — к следующей.</numerusform>
            <numerusform>Не запущено: в коде %n ошибки. F8 — к следующей.</numerusform>
            <numerusform>Не запущено: в коде %n ошибок. F8 — к следующей.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not run: %1</source>
        <translation>Не запущено: %1</translation>
    </message>
    <message numerus="yes">
        <source>Run of %1 on a list of %n node(s), E = %2, E1 = %3.</source>
        <translation>
            <numerusform>Запуск %1 на списке из %n узла, E = %2, E1 = %3.</numerusform>
            <numerusform>Запуск %1 на списке из %n узлов, E = %2, E1 = %3.</numerusform>
            <numerusform>Запуск %1 на списке из %n узлов, E = %2, E1 = %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gets %n line(s):</source>
        <translation>
            <numerusform>В %1 добавлена %n строка:</numerusform>
            <numerusform>В %1 добавлены %n строки:</numerusform>
            <numerusform>В %1 добавлено %n строк:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 now holds %n line(s):</source>
        <translation>
            <numerusform>В %1 теперь %n строка:</numerusform>
            <numerusform>В %1 теперь %n строки:</numerusform>
            <numerusform>В %1 теперь %n строк:</numerusform>
        </translation>
    </message>
    <message>
        <source>The list after the run: %1</source>
        <translation>Список после запуска: %1</translation>
    </message>
    <message>
        <source>Stopped at line %1: %2</source>
        <translation>Остановлено в строке %1: %2</translation>
    </message>
    <message>
        <source>Leak: node %1 is no longer reachable and was never deleted.</source>
        <translation>Утечка: узел %1 больше недостижим и не был удалён.</translation>
    </message>
    <message numerus="yes">
        <source>%n step(s).</source>
        <translation>
            <numerusform>%n шаг.</numerusform>
            <numerusform>%n шага.</numerusform>
            <numerusform>%n шагов.</numerusform>
        </translation>
    </message>
    <message>
        <source>It is larger than %L1 bytes.</source>
        <translation>Он больше %L1 байт.</translation>
    </message>
    <message>
        <source>%1 could not be opened. %2</source>
        <translation>%1 не удалось открыть. %2</translation>
    </message>
    <message>
        <source>The code was not saved. %1</source>
        <translation>Код не сохранён. %1</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Сохранено в %1.</translation>
    </message>
    <message>
        <source>Open code</source>
        <translation>Открыть код</translation>
    </message>
    <message>
        <source>Save code</source>
        <translation>Сохранить код</translation>
    </message>
    <message>
        <source>C++ files (*.cpp)</source>
        <translation>Файлы C++ (*.cpp)</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>E&amp;xamples</source>
        <translation>&amp;Примеры</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>%1 (call %2) = %3</source>
        <translation>%1 (вызов %2) = %3</translation>
    </message>
    <message>
        <source>Before the first step.</source>
        <translation>До первого шага.</translation>
    </message>
    <message>
        <source>Step %1 of %2, line %3: %4</source>
        <translation>Шаг %1 из %2, строка %3: %4</translation>
    </message>
    <message>
        <source>Locals: %1</source>
        <translation>Локальные: %1</translation>
    </message>
    <message>
        <source>The run went on for %L1 more steps, which are not replayed.</source>
        <translation>Выполнение продолжалось ещё %L1 шагов, они не воспроизводятся.</translation>
    </message>
    <message>
        <source>&amp;Steps in the diagram</source>
        <translation>&amp;Шаги на схеме</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>За&amp;дания</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Проверить</translation>
    </message>
    <message>
        <source>Check the code against the task (F6)</source>
        <translation>Проверить код по заданию (F6)</translation>
    </message>
    <message>
        <source>The list the task expects: %1</source>
        <translation>Список, которого ждёт задание: %1</translation>
    </message>
    <message>
        <source>F6 checks the code against the task&apos;s tests.</source>
        <translation>F6 проверяет код на тестах задания.</translation>
    </message>
    <message>
        <source>Choose a task first, in the Tasks menu, or open a task file.</source>
        <translation>Сначала выберите задание в меню «Задания» или откройте файл задания.</translation>
    </message>
    <message numerus="yes">
        <source>Not checked: the code has %n error(s). F8 goes to the next one.</source>
        <translation>
            <numerusform>Не проверено: в коде %n ошибка. F8 — к следующей.</numerusform>
            <numerusform>Не проверено: в коде %n ошибки. F8 — к следующей.</numerusform>
            <numerusform>Не проверено: в коде %n ошибок. F8 — к следующей.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not checked: %1</source>
        <translation>Не проверено: %1</translation>
    </message>
    <message numerus="yes">
        <source>All %n test(s) passed.</source>
        <translation>
            <numerusform>Все тесты пройдены: %n.</numerusform>
            <numerusform>Все тесты пройдены: %n.</numerusform>
            <numerusform>Все тесты пройдены: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n test(s) passed: a click on a test replays its run.</source>
        <translation>
            <numerusform>Пройдено %1 из %n теста: щелчок по тесту воспроизводит его выполнение.</numerusform>
            <numerusform>Пройдено %1 из %n тестов: щелчок по тесту воспроизводит его выполнение.</numerusform>
            <numerusform>Пройдено %1 из %n тестов: щелчок по тесту воспроизводит его выполнение.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a task the lab can read. Line %2: %3</source>
        <translation>%1 — не задание, которое может прочитать лабораторная. Строка %2: %3</translation>
    </message>
    <message>
        <source>C++ files and tasks (*.cpp *.cc *.cxx *.h *.task);;Tasks (*.task);;All files (*)</source>
        <translation>Файлы C++ и задания (*.cpp *.cc *.cxx *.h *.task);;Задания (*.task);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save &amp;report…</source>
        <translation>Сохранить &amp;отчёт…</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Сохранить отчёт</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>kept in the program&apos;s data folder</source>
        <translation>хранится в папке данных программы</translation>
    </message>
    <message>
        <source>The report was not saved to %1. %2</source>
        <translation>Отчёт не сохранён в %1. %2</translation>
    </message>
    <message>
        <source>Report saved to %1 and %2.</source>
        <translation>Отчёт сохранён в %1 и %2.</translation>
    </message>
    <message numerus="yes">
        <source>Test «%1»: a run of %2 on a list of %n node(s), E = %3, E1 = %4.</source>
        <translation>
            <numerusform>Тест «%1»: запуск %2 на списке из %n узла, E = %3, E1 = %4.</numerusform>
            <numerusform>Тест «%1»: запуск %2 на списке из %n узлов, E = %3, E1 = %4.</numerusform>
            <numerusform>Тест «%1»: запуск %2 на списке из %n узлов, E = %3, E1 = %4.</numerusform>
        </translation>
    </message>
    <message>
        <source>The check stopped: the code changed. F6 checks it as it is.</source>
        <translation>Проверка остановлена: код изменился. F6 проверит его в нынешнем виде.</translation>
    </message>
    <message>
        <source>&amp;Stop the check</source>
        <translation>Ос&amp;тановить проверку</translation>
    </message>
    <message>
        <source>The check was stopped. F6 checks the code again.</source>
        <translation>Проверка остановлена. F6 проверит код снова.</translation>
    </message>
    <message>
        <source>The check is under way: Esc stops it.</source>
        <translation>Идёт проверка: Esc останавливает её.</translation>
    </message>
    <message>
        <source>Checking: test %1 of %2… Esc stops the check.</source>
        <translation>Проверка: тест %1 из %2… Esc останавливает проверку.</translation>
    </message>
    <message>
        <source>The check is under way: the report can be saved when it ends.</source>
        <translation>Идёт проверка: отчёт можно будет сохранить, когда она закончится.</translation>
    </message>
</context>
<context>
    <name>ListPicture</name>
    <message>
        <source>The list is empty: there was nowhere to look for E.</source>
        <translation>Список пуст: искать E было негде.</translation>
    </message>
    <message>
        <source>No node equals E: the list has not changed.</source>
        <translation>Узла, равного E, нет: список не изменился.</translation>
    </message>
    <message>
        <source>Found a node equal to E; a node holding E1 was linked in after it.</source>
        <translation>Найден узел, равный E; после него вставлен узел с E1.</translation>
    </message>
    <message>
        <source>No node equals E: the list has not changed. newNode still points to the node an earlier press added.</source>
        <translation>Узла, равного E, нет: список не изменился. newNode по-прежнему указывает на узел, вставленный одним из прошлых нажатий.</translation>
    </message>
    <message>
        <source>The list is empty: Memo1 had no lines.</source>
        <translation>Список пуст: в Memo1 не было строк.</translation>
    </message>
    <message>
        <source>node %1 (%2)</source>
        <translation>узел %1 (%2)</translation>
    </message>
    <message>
        <source>A list of one node.</source>
        <translation>Список из одного узла.</translation>
    </message>
    <message numerus="yes">
        <source>A list of %n node(s): each line was put in at the front, so the order is reversed.</source>
        <translation>
            <numerusform>Список из %n узла: каждая строка вставлена в начало, поэтому порядок обратный.</numerusform>
            <numerusform>Список из %n узлов: каждая строка вставлена в начало, поэтому порядок обратный.</numerusform>
            <numerusform>Список из %n узлов: каждая строка вставлена в начало, поэтому порядок обратный.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank(s) at the start</source>
        <translation>
            <numerusform>%n пробел в начале</numerusform>
            <numerusform>%n пробела в начале</numerusform>
            <numerusform>%n пробелов в начале</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank(s) at the end</source>
        <translation>
            <numerusform>%n пробел в конце</numerusform>
            <numerusform>%n пробела в конце</numerusform>
            <numerusform>%n пробелов в конце</numerusform>
        </translation>
    </message>
    <message>
        <source>tab</source>
        <translation>табуляция</translation>
    </message>
    <message>
        <source>line break</source>
        <translation>перевод строки</translation>
    </message>
    <message>
        <source>no-break space</source>
        <translation>неразрывный пробел</translation>
    </message>
    <message>
        <source>control character %1</source>
        <translation>управляющий символ %1</translation>
    </message>
    <message>
        <source>invisible character</source>
        <translation>невидимый символ</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n time(s)</source>
        <translation>
            <numerusform>%1, %n раз</numerusform>
            <numerusform>%1, %n раза</numerusform>
            <numerusform>%1, %n раз</numerusform>
        </translation>
    </message>
    <message>
        <source>and more</source>
        <translation>и дальше</translation>
    </message>
    <message>
        <source>node %1</source>
        <translation>узел %1</translation>
    </message>
</context>
<context>
    <name>ListSource</name>
    <message>
        <source>head: the list&apos;s first node; null for an empty list.</source>
        <translation>head: первый узел списка; null, если список пуст.</translation>
    </message>
    <message>
        <source>cursor: the node being made or freed; in the search, the node E1 goes in after; then the node being written to a box.</source>
        <translation>cursor: узел, который создаётся или освобождается; при поиске — узел, после которого вставляется E1; затем узел, который выводится в поле.</translation>
    </message>
    <message>
        <source>probe: the node the search compares with E.</source>
        <translation>probe: узел, который поиск сравнивает с E.</translation>
    </message>
    <message>
        <source>newNode: the node made for E1, linked in after cursor&apos;s.</source>
        <translation>newNode: узел, созданный для E1 и вставленный после узла cursor.</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Диск</translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>moved into the new node</source>
        <translation>перемещено в новый узел</translation>
    </message>
    <message>
        <source>(a reference to E1)</source>
        <translation>(ссылка на E1)</translation>
    </message>
</context>
<context>
    <name>ReplayPanel</name>
    <message>
        <source>%1 of %2 right</source>
        <translation>верно %1 из %2</translation>
    </message>
    <message>
        <source>Before the first step.</source>
        <translation>Перед первым шагом.</translation>
    </message>
    <message>
        <source>Predict: where will %1 point after «%2»? Pick its node: click it, or the arrow keys and Return; N for null.</source>
        <translation>Угадайте: куда будет указывать %1 после «%2»? Выберите узел: щёлкните по нему или стрелками и Enter; N — null.</translation>
    </message>
    <message>
        <source>Right: %1 points to %2.</source>
        <translation>Верно: %1 указывает на %2.</translation>
    </message>
    <message>
        <source>Not so: %1 points to %2, and you picked %3.</source>
        <translation>Неверно: %1 указывает на %2, а вы выбрали %3.</translation>
    </message>
    <message>
        <source>Score: %1 of %2 right.</source>
        <translation>Счёт: верно %1 из %2.</translation>
    </message>
    <message>
        <source>node %1, %2</source>
        <translation>узел %1, %2</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Lab report: %1</source>
        <translation>Отчёт по лабораторной: %1</translation>
    </message>
    <message>
        <source>Task %1, checked %2 by %3 %4.</source>
        <translation>Задание %1, проверено %2 программой %3 %4.</translation>
    </message>
    <message numerus="yes">
        <source>Not checked: the code has %n error(s):</source>
        <translation>
            <numerusform>Не проверено: в коде %n ошибка:</numerusform>
            <numerusform>Не проверено: в коде %n ошибки:</numerusform>
            <numerusform>Не проверено: в коде %n ошибок:</numerusform>
        </translation>
    </message>
    <message>
        <source>    line %1: %2</source>
        <translation>    строка %1: %2</translation>
    </message>
    <message>
        <source>Not checked: %1</source>
        <translation>Не проверено: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n test(s) passed:</source>
        <translation>
            <numerusform>Пройдено %1 из %n теста:</numerusform>
            <numerusform>Пройдено %1 из %n тестов:</numerusform>
            <numerusform>Пройдено %1 из %n тестов:</numerusform>
        </translation>
    </message>
    <message>
        <source>The code (%1):</source>
        <translation>Код (%1):</translation>
    </message>
</context>
<context>
    <name>StepBar</name>
    <message>
        <source>After step %L1, %L2 steps were left out.</source>
        <translation>После шага %L1 пропущено шагов: %L2.</translation>
    </message>
    <message>
        <source>Too many links changed among them: up to step %L1 some links may be shown as they were later.</source>
        <translation>Среди них изменилось слишком много связей: до шага %L1 некоторые связи могут быть показаны такими, какими они стали позже.</translation>
    </message>
    <message>
        <source>Predict</source>
        <translation>Угадать</translation>
    </message>
    <message>
        <source>Step of the command</source>
        <translation>Шаг команды</translation>
    </message>
    <message>
        <source> steps/s</source>
        <translation> шаг/с</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Playback speed, steps a second</source>
        <translation>Скорость воспроизведения, шагов в секунду</translation>
    </message>
    <message>
        <source>step %1 of %2</source>
        <translation>шаг %1 из %2</translation>
    </message>
    <message>
        <source>Before each pointer or link moves, pick the node it will point to (N: null). P turns it on and off.</source>
        <translation>Перед каждым перемещением указателя или связи выберите узел, на который он будет указывать (N — null). P включает и выключает этот режим.</translation>
    </message>
    <message>
        <source>Step %L1 of %L2</source>
        <translation>Шаг %L1 из %L2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The step slider&apos;s key: %1.</source>
        <translation>Клавиша на ползунке шагов: %1.</translation>
    </message>
    <message>
        <source>First step</source>
        <translation>Первый шаг</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>пробел</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <source>Last step</source>
        <translation>Последний шаг</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Predict on: before each pointer or link moves, you pick where it will point.</source>
        <translation>Режим «Угадать» включён: перед каждым перемещением указателя или связи вы выбираете, куда он будет указывать.</translation>
    </message>
    <message>
        <source>Predict off.</source>
        <translation>Режим «Угадать» выключен.</translation>
    </message>
</context>
<context>
    <name>StepText</name>
    <message>
        <source>next of %1</source>
        <translation>поле next (%1)</translation>
    </message>
    <message>
        <source>%1-&gt;value %2 = %3 %4 byte for byte: the node is found.</source>
        <translation>%1-&gt;value %2 = %3 %4 байт в байт: узел найден.</translation>
    </message>
    <message>
        <source>%1-&gt;value %2 ≠ %3 %4: the search goes on.</source>
        <translation>%1-&gt;value %2 ≠ %3 %4: ищем дальше.</translation>
    </message>
    <message>
        <source>next of a node</source>
        <translation>next у узла</translation>
    </message>
    <message>
        <source>%1-&gt;value %2 ≠ %3 %4: they differ only in blanks at either end; the search goes on.</source>
        <translation>%1-&gt;value %2 ≠ %3 %4: отличаются только пробелами в начале или в конце; ищем дальше.</translation>
    </message>
    <message>
        <source>a node</source>
        <translation>узел</translation>
    </message>
    <message>
        <source>a pointer</source>
        <translation>указатель</translation>
    </message>
    <message>
        <source>delete %1 — %2 is freed; %1 still holds its address, which must not be used.</source>
        <translation>delete %1 — %2 освобождён; в %1 остался его адрес, пользоваться им нельзя.</translation>
    </message>
    <message numerus="yes">
        <source>The loop frees %n more node(s) the same way, the last of them %1; head = %2.</source>
        <translation>
            <numerusform>Так же цикл освобождает ещё %n узел, последний из них — %1; head = %2.</numerusform>
            <numerusform>Так же цикл освобождает ещё %n узла, последний из них — %1; head = %2.</numerusform>
            <numerusform>Так же цикл освобождает ещё %n узлов, последний из них — %1; head = %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1-&gt;value %2 ≠ %3 %4: they differ only in letter case; the search goes on.</source>
        <translation>%1-&gt;value %2 ≠ %3 %4: отличаются только регистром букв; ищем дальше.</translation>
    </message>
    <message>
        <source>Made: %1; %2 points to it.</source>
        <translation>Создан %1; %2 указывает на него.</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Out of memory.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>Неизвестная ошибка.</translation>
    </message>
    <message>
        <source>Teaches singly linked lists: builds a list from the lines of a text box, links a new node in after the first node equal to a given text, and shows the list&apos;s nodes and each step of a command (F2).</source>
        <translation>Учебная программа об односвязных списках: строит список из строк текстового поля, вставляет новый узел после первого узла, равного заданному тексту, и показывает узлы списка и каждый шаг команды (F2).</translation>
    </message>
</context>
<context>
    <name>TEdit</name>
    <message>
        <source>The text was not taken: it would hold %L1 characters with no space or other place to break a line, and a box listing it would take minutes to show them. Such a run can be at most %L2 characters long.</source>
        <translation>Текст не принят: в нём было бы %L1 символов подряд без пробела или другого места для переноса строки, и поле, в которое его выведут, показывало бы их несколько минут. Такой отрезок может быть длиной не больше %L2 символов.</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>The text was not pasted: it has a line of %L1 characters with no space or other place to break it, and the box would take minutes to show it. Such a line can be at most %L2 characters long.</source>
        <translation>Текст не вставлен: в нём есть строка из %L1 символов без пробела или другого места для переноса, и поле показывало бы её минуты. Такая строка может быть не длиннее %L2 символов.</translation>
    </message>
    <message>
        <source>The line was not added: it holds %L1 characters with no space or other place to break it, and the box would take minutes to show it. Such a line can be at most %L2 characters long.</source>
        <translation>Строка не добавлена: в ней %L1 символов подряд без пробела или другого места для переноса, и поле показывало бы её несколько минут. Такая строка может быть длиной не больше %L2 символов.</translation>
    </message>
</context>
<context>
    <name>TaskCheck</name>
    <message>
        <source>The system&apos;s memory ran out during the check. Close some programs and check again.</source>
        <translation>Во время проверки в системе кончилась память. Закройте какие-нибудь программы и проверьте снова.</translation>
    </message>
</context>
<context>
    <name>TaskPanel</name>
    <message>
        <source>Tests</source>
        <translation>Тесты</translation>
    </message>
    <message>
        <source>Task: %1</source>
        <translation>Задание: %1</translation>
    </message>
    <message>
        <source>✓ %1: passed</source>
        <translation>✓ %1: пройден</translation>
    </message>
    <message>
        <source>✗ %1: %2</source>
        <translation>✗ %1: %2</translation>
    </message>
    <message>
        <source>Replays this test&apos;s run in the diagram.</source>
        <translation>Воспроизводит выполнение этого теста на схеме.</translation>
    </message>
    <message>
        <source>Replays this test&apos;s run in the diagram, to see where it went wrong.</source>
        <translation>Воспроизводит выполнение этого теста на схеме, чтобы увидеть, где оно пошло не так.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Teaches singly linked lists. F2 opens the diagram of the list, F4 your own code, F1 the help.</source>
        <translation>Учит односвязным спискам. F2 открывает схему списка, F4 — ваш собственный код, F1 — справку.</translation>
    </message>
</context>
</TS>
