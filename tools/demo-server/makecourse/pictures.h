#pragma once
#include <QImage>
#include <QString>

// Flat drawings for the sample course, in the colours of the client's own artwork.
namespace pictures {

// A picture from its recipe "<kind>[@<w>x<h>]|<caption>" (size and caption optional). Kinds: the
// pictograms (apple, book, cat, ...), "cover-<school>", "unit-<school>", "lesson-<school>",
// "avatar-<n>", "card-<pictogram>" and "found-<pictogram>" (an upright picture of a grid of
// choices, plain and marked as found), "tile-<pictogram>", "backdrop-<pictogram>" (the
// background of a page whose middle the exercise covers: scene at the sides, caption along the
// top), "scene-<pictogram>" (a wide scene for a passage turn), "writing" (a page of handwriting),
// "chip-<pictogram>" (a thing over its word for the small places of the games, the word a third
// of the height), "thing-<pictogram>" (the thing alone on clear ground), "game-bag" and
// "game-case" (the page of a packing game with the open bag or case where the game shows it) and
// "in-bag-<spot>-<pictogram>", "in-case-<spot>-<pictogram>" (a thing put away at its spot 0 to 3,
// drawn for the whole bag or case and clear elsewhere); an unknown kind is a coloured card with the
// caption.
// The caption defaults to the kind. <w>x<h> is the design size of the place that shows the
// picture (a page shows its pictures stretched to their places): the picture is drawn for that
// shape at twice that size; without it each kind has its own shape.
QImage draw(const QString &recipe);

// Fitting file name for a recipe: lower-case letters, digits and dashes, plus ".png".
QString fileName(const QString &recipe);

} // namespace pictures
