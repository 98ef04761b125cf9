<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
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
</context>
<context>
    <name>DiagramWindow</name>
    <message>
        <source>SVG image (*.svg)</source>
        <translation>Рисунок SVG (*.svg)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Рисунок PNG (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Документ PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The diagram was not saved. %1</source>
        <translation>Схема не сохранена. %1</translation>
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
        <source>The picture could not be drawn.</source>
        <translation>Не удалось нарисовать схему.</translation>
    </message>
    <message>
        <source>The file could not be written: %1</source>
        <translation>Не удалось записать файл: %1</translation>
    </message>
    <message>
        <source>a node the search has passed</source>
        <translation>узел, пройденный поиском</translation>
    </message>
    <message>
        <source>a node outside the list, held by a pointer</source>
        <translation>узел вне списка, на который указывает указатель</translation>
    </message>
    <message>
        <source>Marks in values: · a blank at either end, ⇥ a tab, ↵ a line break, ⍽ a no-break space, ␀–␟ and ␡ control characters, ¤ any other invisible character; (empty) an empty value.</source>
        <translation>Знаки в значениях: · пробел в начале или в конце, ⇥ табуляция, ↵ перевод строки, ⍽ неразрывный пробел, ␀–␟ и ␡ управляющие символы, ¤ другой невидимый символ; (пусто) пустое значение.</translation>
    </message>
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
        <source>Not so: it points to %1.</source>
        <translation>Неверно: указывает на %1.</translation>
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
        <source>Before each pointer or link moves, pick the node it will point to (N: null)</source>
        <translation>Перед каждым перемещением указателя или связи выберите узел, на который он будет указывать (N — null)</translation>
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
        <source>%1.value %2 = E %3 byte for byte: the node is found.</source>
        <translation>%1.value %2 = E %3 байт в байт: узел найден.</translation>
    </message>
    <message>
        <source>%1.value %2 ≠ E %3: the search goes on.</source>
        <translation>%1.value %2 ≠ E %3: ищем дальше.</translation>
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
</context>
</TS>
