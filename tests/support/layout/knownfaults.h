#pragma once

// Faults the layout check finds on pages that are still waiting to be mended. The check passes them
// (printing each once) and fails on any other, so that a page that breaks anew is caught at once.
// One fault a line: the page (test program/function(row), `*` for any text, the window size in a
// row is best left to `*`), the widget's path as the check names it (`*` again), the rule, and why
// the fault is still there. Whoever mends a page deletes its lines; a line that matches nothing on
// a page it names is printed as a note when its test program ends, so stale lines are easy to find.
// Rules: outside, hidden, text, picture, overlap, covered, font.

namespace LayoutCheck {

struct KnownFault
{
    const char *page;
    const char *widget;
    const char *rule;
    const char *reason;
};

// clang-format off
inline constexpr KnownFault kKnownFaults[] = {
    // The check's own test shows that a listed fault passes.
    {"tst_layoutcheck/knownFaultsPass()", "*#knownFaultFixture", "text", "the allow-list's own fixture"},

    // Found on the pages when the overlap, covered, font and word rules came (see the layout survey).
    {"tst_gallery_junior_words_photos/pages(choice checked type4 *)", "*MultipleChoiceQuestionsItem#MultipleChoiceQuestionsItem > QWidget#widgetBack > QLabel#(unnamed)", "overlap", "two items drawn over each other (to mend or declare an overlay with the page family)"},
    {"tst_gallery_junior_words_photos/pages(choice checked type5 *)", "*MultipleChoiceQuestionsItem#MultipleChoiceQuestionsItem > QWidget#widgetBack > QLabel#(unnamed)", "overlap", "two items drawn over each other (to mend or declare an overlay with the page family)"},
    {"tst_gallery_junior/passagePages(cloze handed in type4 *)", "*QWidget#backgroundView > QWidget#widget_4 > QPushButton#pushButton", "covered", "another widget lies over the control's centre and takes its click (to mend with the page family)"},
    {"tst_gallery_junior/passagePages(spoken cloze handed in type4 *)", "*QWidget#backgroundView > QWidget#widget_4 > QPushButton#pushButton", "covered", "another widget lies over the control's centre and takes its click (to mend with the page family)"},
    {"tst_gallery_junior/passagePages(cloze handed in type5 *)", "*QWidget#backgroundView > QWidget#widget_4 > QPushButton#pushButton", "covered", "another widget lies over the control's centre and takes its click (to mend with the page family)"},
    {"tst_gallery_junior/passagePages(spoken cloze handed in type5 *)", "*QWidget#backgroundView > QWidget#widget_4 > QPushButton#pushButton", "covered", "another widget lies over the control's centre and takes its click (to mend with the page family)"},
    {"tst_gallery_newmiddle/pages(interaction asked type5 *)", "*NewMiddleInteraction#NewMiddleInteraction > QWidget#widgetBack > QWidget#m_hintWidget", "overlap", "two items drawn over each other (to mend or declare an overlay with the page family)"},
    {"tst_gallery_newmiddle/pages(interaction heard type5 *)", "*NewMiddleInteraction#NewMiddleInteraction > QWidget#widgetBack > QWidget#m_hintWidget", "overlap", "two items drawn over each other (to mend or declare an overlay with the page family)"},
    {"tst_gallery_newmiddle/pages(writing asked type5 *)", "*QWidget#schoolWritingWidget > QWidget#widgetContent > QPushButton#pushButton_upload", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_newmiddle/pages(writing asked type5 *)", "*QWidget#widgetBack > QWidget#widget > QPushButton#pushButtonText", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_newmiddle/pages(writing asked type5 *)", "*QWidget#schoolWritingWidget > QWidget#widgetContent > QPushButton#pushButton_finish", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_newmiddle/pages(writing passage type5 *)", "*QWidget#widgetBack > QWidget#widget > QPushButton#pushButtonText", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/coursePage(*)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/tenParts(* school 0)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/tenParts(* school 1)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/tenParts(* school 2)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/tenParts(* school 4)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/coursePageRecording(*)", "*QWidget#widgetOperate > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_playergallery/masteryTest(*)", "*QWidget#(unnamed)* > ZamtoCourseWidgetBase#DemoExercise > QLabel#sentence", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_demo/demoParts(410104 json41010408 *)", "*QWidget#schoolWritingWidget > QWidget#widgetContent > QPushButton#pushButton_upload", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_demo/demoParts(410104 json41010408 *)", "*QWidget#schoolWritingWidget > QWidget#widgetContent > QPushButton#pushButton_finish", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},
    {"tst_gallery_demo/demoParts(410104 json41010408 *)", "*QWidget#widgetBack > QWidget#widget > QPushButton#pushButtonText", "font", "the text keeps its design size at 1920x1200 in a box that doubled (to mend with the page family)"},

    {nullptr, nullptr, nullptr, nullptr} // the end
};
// clang-format on

} // namespace LayoutCheck
