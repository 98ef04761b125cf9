<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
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
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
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
        <source>Arrows, Home, End, PgUp and PgDn move from node to node.</source>
        <translation>Стрелки, Home, End, PgUp и PgDn переходят от узла к узлу.</translation>
    </message>
    <message>
        <source>List diagram: the list is empty</source>
        <translation>Схема списка: список пуст</translation>
    </message>
    <message>
        <source>Node %1 of %2: value «%3», address %4, next → %5</source>
        <translation>Узел %1 из %2: значение «%3», адрес %4, next → %5</translation>
    </message>
    <message>
        <source>value: «%1»</source>
        <translation>значение: «%1»</translation>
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
        <source>Marks in values: ␣ a blank at either end, ⇥ a tab, ↵ a line break, ⍽ a no-break space, ␀–␟ and ␡ control characters, ¤ any other invisible character; (empty) an empty value.</source>
        <translation>Знаки в значениях: ␣ пробел в начале или в конце, ⇥ табуляция, ↵ перевод строки, ⍽ неразрывный пробел, ␀–␟ и ␡ управляющие символы, ¤ другой невидимый символ; (пусто) пустое значение.</translation>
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
        <translation>&lt;h3&gt;listlab %1&lt;/h3&gt;&lt;p&gt;Учебная программа об односвязных списках на узлах самой программы.&lt;/p&gt;&lt;p&gt;© 2026 List Lab developers. Все права защищены.&lt;/p&gt;&lt;p&gt;Собрана с Qt %2 по лицензии GNU LGPL версии 3.&lt;/p&gt;&lt;p&gt;Шрифт окна Tahoma — проекта Wine (© 1993–2022 авторы проекта Wine), по лицензии GNU LGPL версии 2.1 или более поздней.&lt;/p&gt;</translation>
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
        <source>Every press is recorded. Under the diagram, with the step slider focused (Tab from the diagram), Left and Right step through it, Home and End jump, Space plays and pauses; the code beside it highlights the statement of each step. «создание списка» first lets the old list go, node by node; a node is grey at the step that frees it. With «Predict» on (P turns it on and off), the replay asks where a pointer will point before it moves: click the node, or press N for null.</source>
        <translation>Каждое нажатие записывается. Под схемой, когда в фокусе ползунок шагов (Tab со схемы), стрелки влево и вправо проходят его по шагам, Home и End переходят к началу и концу, пробел запускает и останавливает воспроизведение; код рядом выделяет оператор каждого шага. «создание списка» сначала освобождает старый список, узел за узлом; узел серый на том шаге, где он освобождается. С включённым «Угадать» (P включает и выключает его) перед перемещением указателя программа спрашивает, куда он будет указывать: щёлкните узел или нажмите N, если null.</translation>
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
</context>
<context>
    <name>ReplayPanel</name>
    <message>
        <source>Predict: after «%1», where will it point? Click the node, or press N for null.</source>
        <translation>Угадайте: куда будет указывать после «%1»? Щёлкните узел или нажмите N, если null.</translation>
    </message>
    <message>
        <source>%1 of %2 right</source>
        <translation>верно %1 из %2</translation>
    </message>
    <message>
        <source>Right.</source>
        <translation>Верно.</translation>
    </message>
    <message>
        <source>Before the first step.</source>
        <translation>Перед первым шагом.</translation>
    </message>
    <message>
        <source>node «%1» (%2)</source>
        <translation>узел «%1» (%2)</translation>
    </message>
    <message>
        <source>Not so: you picked %1; it points to %2.</source>
        <translation>Неверно: вы выбрали %1, а указывает на %2.</translation>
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
        <source>First step (Home)</source>
        <translation>Первый шаг (Home)</translation>
    </message>
    <message>
        <source>Step back (←)</source>
        <translation>Шаг назад (←)</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>Воспроизвести (пробел)</translation>
    </message>
    <message>
        <source>Step forward (→)</source>
        <translation>Шаг вперёд (→)</translation>
    </message>
    <message>
        <source>Last step (End)</source>
        <translation>Последний шаг (End)</translation>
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
        <source>Pause (Space)</source>
        <translation>Пауза (пробел)</translation>
    </message>
    <message>
        <source>Before each pointer or link moves, pick the node it will point to (N: null). P on the slider turns it on and off.</source>
        <translation>Перед каждым перемещением указателя или связи выберите узел, на который он будет указывать (N — null). P на ползунке включает и выключает этот режим.</translation>
    </message>
</context>
<context>
    <name>StepText</name>
    <message>
        <source>(empty text)</source>
        <translation>(пустой текст)</translation>
    </message>
    <message>
        <source>node %1 (%2)</source>
        <translation>узел %1 (%2)</translation>
    </message>
    <message>
        <source>next of %1</source>
        <translation>next у: %1</translation>
    </message>
    <message>
        <source>A node is made: %1; %2 points to it.</source>
        <translation>Создан узел: %1; %2 указывает на него.</translation>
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
</TS>
