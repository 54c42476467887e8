#pragma once
#include <QRect>

class QWidget;

// Pages that place their children at fixed design positions (960 x 600) scale them with the main
// window. A design box sized for another font can be too small for its text at some scales, so
// the box grows to what its text needs, never past its parent's edge.
void placeScaled(QWidget *widget, const QRect &design);
