#pragma once
// The pictures of the buttons of the button bar, 46 x 32 pixels, drawn by the
// program itself.

#include <QPixmap>

constexpr int kGlyphWidth = 46;
constexpr int kGlyphHeight = 32;

// "Ejecutar": a ledger sheet with a green arrow, for posting.
QPixmap runGlyph();
// "Vista previa": the ledger sheet under a magnifying glass, for looking first.
QPixmap previewGlyph();
// "Cancelar": a red disc with a white cross, for leaving.
QPixmap cancelGlyph();
