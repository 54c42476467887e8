#pragma once

// Faults the layout check finds on pages that are still waiting to be mended. The check passes them
// (printing each once) and fails on any other, so that a page that breaks anew is caught at once.
// One fault a line: the page (test program/function(row), `*` for any text, the window size in a
// row is best left to `*`), the widget's path as the check names it (`*` again), the rule, and why
// the fault is still there. Whoever mends a page deletes its lines; a line that matches nothing on
// a page it names is printed as a note when its test program ends, so stale lines are easy to find.
// Rules: outside, hidden, text, picture, overlap, covered, font, unseen, blank.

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

    {nullptr, nullptr, nullptr, nullptr} // the end
};
// clang-format on

} // namespace LayoutCheck
