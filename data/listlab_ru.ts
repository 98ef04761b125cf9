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
</context>
<context>
    <name>StepBar</name>
    <message>
        <source>After step %L1, %L2 steps were left out.</source>
        <translation>После шага %L1 пропущено шагов: %L2.</translation>
    </message>
</context>
</TS>
