#pragma once
#include <QImage>
#include <QString>

// Flat drawings for the sample course, in the colours of the client's own artwork.
namespace pictures {

// A picture from its recipe "<kind>|<caption>" (caption optional). Kinds: the pictograms
// (apple, book, cat, ...), "cover-<school>", "unit-<school>", "lesson-<school>", "avatar-<n>",
// "card-<pictogram>" and "found-<pictogram>" (an upright picture of a grid of choices, plain and
// marked as found), "writing" (a page of handwriting), "scene-<pictogram>" (a wide scene) and "scene"; an unknown kind is a coloured
// card with the caption. The caption defaults to the kind.
QImage draw(const QString &recipe);

// Fitting file name for a recipe: lower-case letters, digits and dashes, plus ".png".
QString fileName(const QString &recipe);

} // namespace pictures
