/*
 * Paints the button-bar pictures at run time onto transparent 46 x 32 pixmaps: runGlyph and
 * previewGlyph share the ledger sheet drawn by drawSheet and add an arrow or a magnifying glass to
 * its right, while cancelGlyph draws only a disc and cross centred on the glyph.
 */
#include "app/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blankGlyph() {
    // A new pixmap's pixels are undefined, so this fill is what makes the unpainted parts
    // see-through.
    QPixmap pixmap(kGlyphWidth, kGlyphHeight);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A ledger sheet with a folded corner and ruled lines, at the glyph's left.
void drawSheet(QPainter& p) {
    QPainterPath sheet;
    // Half-pixel coordinates put each one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two columns.
    sheet.moveTo(7.5, 2.5);
    sheet.lineTo(23.5, 2.5);
    sheet.lineTo(29.5, 8.5);
    sheet.lineTo(29.5, 29.5);
    sheet.lineTo(7.5, 29.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawPath(sheet);
    p.drawLine(QPointF(23.5, 2.5), QPointF(23.5, 8.5));
    p.drawLine(QPointF(23.5, 8.5), QPointF(29.5, 8.5));
    p.setPen(QPen(QColor(60, 90, 170), 1));
    // Rules fall at y = 12, 15, 18, 21 and 24: the first two run to x 26.5, the other three stop
    // at 20.5.
    for (int y = 12; y <= 26; y += 3)
        p.drawLine(QPointF(10.5, y + 0.5), QPointF(y < 18 ? 26.5 : 20.5, y + 0.5));
}

} // namespace

QPixmap runGlyph() {
    QPixmap pixmap = blankGlyph();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);

    // The green arrow that starts the posting.
    QPainterPath arrow;
    arrow.moveTo(22, 14);
    arrow.lineTo(32, 14);
    arrow.lineTo(32, 9);
    // The tip at x 43 stays inside the 46-pixel width, and the shaft from x 22 overlaps the
    // sheet's right edge at 29.5.
    arrow.lineTo(43, 19.5);
    arrow.lineTo(32, 30);
    arrow.lineTo(32, 25);
    arrow.lineTo(22, 25);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(20, 100, 30), 1));
    p.setBrush(QColor(50, 170, 60));
    p.drawPath(arrow);
    return pixmap;
}

QPixmap previewGlyph() {
    QPixmap pixmap = blankGlyph();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSheet(p);

    // The magnifying glass: a tinted lens in a dark rim, and its handle.
    const QPointF lens(29, 15);
    p.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn first so the lens rim, painted over it, hides its inner end.
    p.drawLine(lens + QPointF(6.5, 6.5), lens + QPointF(13, 13));
    p.setPen(QPen(QColor(50, 50, 60), 2));
    p.setBrush(QColor(170, 210, 240, 170));
    p.drawEllipse(lens, 8, 8);
    return pixmap;
}

QPixmap cancelGlyph() {
    QPixmap pixmap = blankGlyph();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(130, 20, 20), 1));
    p.setBrush(QColor(205, 40, 40));
    // Radius 14 around (23, 16) leaves two pixels above and below the disc.
    p.drawEllipse(QPointF(kGlyphWidth / 2.0, kGlyphHeight / 2.0), 14, 14);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF c(kGlyphWidth / 2.0, kGlyphHeight / 2.0);
    p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
    p.drawLine(c + QPointF(-6, 6), c + QPointF(6, -6));
    return pixmap;
}
