<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DiagramPainter</name>
    <message numerus="yes">
        <source>(%n more nodes of the old list not kept)</source>
        <translation>
            <numerusform>(%n more node of the old list not kept)</numerusform>
            <numerusform>(%n more nodes of the old list not kept)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Lab</name>
    <message numerus="yes">
        <source>%1 takes %n argument(s).</source>
        <translation>
            <numerusform>%1 takes %n argument.</numerusform>
            <numerusform>%1 takes %n arguments.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 of %n test(s) passed</source>
        <translation>
            <numerusform>%1: %2 of %n test passed</numerusform>
            <numerusform>%1: %2 of %n tests passed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n node(s) lost without delete.</source>
        <translation>
            <numerusform>%n node lost without delete.</numerusform>
            <numerusform>%n nodes lost without delete.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n line(s), numbered from 0: there is no line %2.</source>
        <translation>
            <numerusform>%1 has %n line, numbered from 0: there is no line %2.</numerusform>
            <numerusform>%1 has %n lines, numbered from 0: there is no line %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 takes %n argument(s), and the call gives %2.</source>
        <translation>
            <numerusform>%1 takes %n argument, and the call gives %2.</numerusform>
            <numerusform>%1 takes %n arguments, and the call gives %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LabWindow</name>
    <message numerus="yes">
        <source>Not run: the code has %n error(s). F8 goes to the next one.</source>
        <translation>
            <numerusform>Not run: the code has %n error. F8 goes to the next one.</numerusform>
            <numerusform>Not run: the code has %n errors. F8 goes to the next one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Test «%1»: a run of %2 on a list of %n node(s), E = %3, E1 = %4.</source>
        <translation>
            <numerusform>Test «%1»: a run of %2 on a list of %n node, E = %3, E1 = %4.</numerusform>
            <numerusform>Test «%1»: a run of %2 on a list of %n nodes, E = %3, E1 = %4.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Run of %1 on a list of %n node(s), E = %2, E1 = %3.</source>
        <translation>
            <numerusform>Run of %1 on a list of %n node, E = %2, E1 = %3.</numerusform>
            <numerusform>Run of %1 on a list of %n nodes, E = %2, E1 = %3.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 gets %n line(s):</source>
        <translation>
            <numerusform>%1 gets %n line:</numerusform>
            <numerusform>%1 gets %n lines:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 now holds %n line(s):</source>
        <translation>
            <numerusform>%1 now holds %n line:</numerusform>
            <numerusform>%1 now holds %n lines:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n step(s).</source>
        <translation>
            <numerusform>%n step.</numerusform>
            <numerusform>%n steps.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Not checked: the code has %n error(s). F8 goes to the next one.</source>
        <translation>
            <numerusform>Not checked: the code has %n error. F8 goes to the next one.</numerusform>
            <numerusform>Not checked: the code has %n errors. F8 goes to the next one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>All %n test(s) passed.</source>
        <translation>
            <numerusform>All %n test passed.</numerusform>
            <numerusform>All %n tests passed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n test(s) passed: a click on a test replays its run.</source>
        <translation>
            <numerusform>%1 of %n test passed: a click on a test replays its run.</numerusform>
            <numerusform>%1 of %n tests passed: a click on a test replays its run.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListPicture</name>
    <message numerus="yes">
        <source>A list of %n node(s): each line was put in at the front, so the order is reversed.</source>
        <translation>
            <numerusform>A list of %n node: each line was put in at the front, so the order is reversed.</numerusform>
            <numerusform>A list of %n nodes: each line was put in at the front, so the order is reversed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank(s) at the start</source>
        <translation>
            <numerusform>%n blank at the start</numerusform>
            <numerusform>%n blanks at the start</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blank(s) at the end</source>
        <translation>
            <numerusform>%n blank at the end</numerusform>
            <numerusform>%n blanks at the end</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n time(s)</source>
        <translation>
            <numerusform>%1, %n time</numerusform>
            <numerusform>%1, %n times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message numerus="yes">
        <source>Not checked: the code has %n error(s):</source>
        <translation>
            <numerusform>Not checked: the code has %n error:</numerusform>
            <numerusform>Not checked: the code has %n errors:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n test(s) passed:</source>
        <translation>
            <numerusform>%1 of %n test passed:</numerusform>
            <numerusform>%1 of %n tests passed:</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StepText</name>
    <message numerus="yes">
        <source>The loop frees %n more node(s) the same way, the last of them %1; head = %2.</source>
        <translation>
            <numerusform>The loop frees %n more node the same way, the last of them %1; head = %2.</numerusform>
            <numerusform>The loop frees %n more nodes the same way, the last of them %1; head = %2.</numerusform>
        </translation>
    </message>
</context>
</TS>
