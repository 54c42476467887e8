#pragma once
#include <QString>

// Registers the toolkit's pictures and maps the interface font family to an installed CJK
// font. Call once after the QApplication exists and before the first widget is built; safe to
// call again.
void initToolkit();

// The installed family that stands in for the interface font (empty when none is installed).
QString interfaceFontFamily();
