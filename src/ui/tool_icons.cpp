// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_icons.h"

#include <algorithm>
#include <array>

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vandrel {
namespace {

// Paints the tool icons from vector shapes and keeps them for reuse. MakeToolIcon looks the tool
// up in a shared array and on a miss calls PaintToolIcon, which runs Draw once for each pixel
// size, scaled from one 32-unit square. The array is static and would outlive the application, so
// a routine run at the application's end empties it.
constexpr int kSize = 32;  // the drawing's own units
// Pixel sizes drawn: the tool bars' 16 to 24 at scales 1, 1.5, 2 and 3.
constexpr int kPixelSizes[] = {16, 18, 24, 27, 32, 36, 48, 54, 64, 72};

// A lens centred on (12, 12) and a handle to (28, 28), whose round cap reaches 30.5 and so stays
// inside the 32 units. The pen and brush stay changed, so callers set their own before drawing
// more.
void Magnifier(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void Draw(QPainter& p, ToolIcon tool) {
    const QColor ink(40, 40, 40);
    // There is no default case: a new tool without a case here gets a fully transparent icon.
    // Shapes drawn later cover earlier ones, so the order of calls within a case matters.
    switch (tool) {
        case ToolIcon::ZoomIn:
        case ToolIcon::ZoomOut:
            Magnifier(p);
            p.setPen(QPen(ink, 3));
            p.drawLine(QPointF(7, 12), QPointF(17, 12));
            if (tool == ToolIcon::ZoomIn) {
                p.drawLine(QPointF(12, 7), QPointF(12, 17));
            }
            break;
        case ToolIcon::ZoomRect:
            p.setPen(QPen(ink, 2, Qt::DashLine));
            p.drawRect(QRectF(2, 2, 20, 16));
            // Moves and shrinks the lens to the lower right of the dashed frame: the handle's end
            // at 28 lands on 6 + 28 * 0.8 = 28.4. Moved without shrinking, it would run past 32.
            p.translate(6, 6);
            p.scale(0.8, 0.8);
            Magnifier(p);
            break;
        case ToolIcon::Pan: {
            p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 3), QPointF(16, 29));
            p.drawLine(QPointF(3, 16), QPointF(29, 16));
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            const QPolygonF head({QPointF(16, 0), QPointF(11, 7), QPointF(21, 7)});
            for (int i = 0; i < 4; ++i) {
                p.save();
                // Turns the one arrowhead about the centre: its tip at (16, 0) goes to (32, 16)
                // for i = 1, then to the bottom and the left. Save and restore keep the turns from
                // adding up.
                p.translate(16, 16);
                p.rotate(90 * i);
                p.translate(-16, -16);
                p.drawPolygon(head);
                p.restore();
            }
            break;
        }
        case ToolIcon::Reset: {
            p.setPen(QPen(ink, 2.5));
            p.setBrush(QColor(255, 240, 200));
            const QPolygonF house({QPointF(16, 3), QPointF(29, 15), QPointF(25, 15),
                                   QPointF(25, 28), QPointF(7, 28), QPointF(7, 15),
                                   QPointF(3, 15)});
            p.drawPolygon(house);
            break;
        }
        case ToolIcon::Copy:
            p.setPen(QPen(ink, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 3, 17, 20));
            // Drawn second so that its white fill hides the corner of the page behind it.
            p.drawRect(QRectF(11, 9, 17, 20));
            break;
        case ToolIcon::CopyData: {
            // A small table: a header row and two columns of numbers.
            p.setPen(QPen(ink, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 4, 26, 24));
            p.setBrush(QColor(120, 150, 210));
            p.drawRect(QRectF(3, 4, 26, 7));
            p.drawLine(QPointF(16, 4), QPointF(16, 28));
            p.setPen(QPen(ink, 1.5));
            for (double y : {16.0, 22.0}) {
                p.drawLine(QPointF(6, y), QPointF(13, y));
                p.drawLine(QPointF(19, y), QPointF(26, y));
            }
            break;
        }
        case ToolIcon::SaveDocument: {
            // A page with a folded corner, white so that it stands on dark tool bars too, and
            // a blue arrow going down into it.
            p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::white);
            const QPolygonF page(
                {QPointF(5, 2), QPointF(20, 2), QPointF(27, 9), QPointF(27, 30), QPointF(5, 30)});
            p.drawPolygon(page);
            p.drawPolyline(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));
            const QColor blue(20, 90, 200);
            p.setPen(QPen(QColor(10, 40, 110), 1.5));
            p.setBrush(blue);
            const QPolygonF arrow({QPointF(12, 8), QPointF(20, 8), QPointF(20, 17), QPointF(25, 17),
                                   QPointF(16, 27), QPointF(7, 17), QPointF(12, 17)});
            p.drawPolygon(arrow);
            break;
        }
        case ToolIcon::Save:
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(120, 150, 210));
            p.drawRect(QRectF(3, 3, 26, 26));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(8, 3, 16, 10));
            p.drawRect(QRectF(8, 18, 16, 11));
            break;
        case ToolIcon::Print:
            p.setPen(QPen(ink, 2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(180, 180, 180));
            p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
            // The body has covered the lower edge of the upper sheet; this sheet comes last so
            // that it lies over the body's front.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 20, 14, 9));
            break;
    }
}

QIcon PaintToolIcon(ToolIcon tool) {
    QIcon icon;
    for (int size : kPixelSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Floating-point division matters, as 16 / 32 in whole numbers would be 0. At 16 pixels
        // the factor is 0.5, so a pen 3 units wide draws 1.5 pixels.
        painter.scale(size / double(kSize), size / double(kSize));
        Draw(painter, tool);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Holds only while SaveDocument is the last enumerator; a tool added after it would index past the
// array.
constexpr std::size_t kToolCount = static_cast<std::size_t>(ToolIcon::SaveDocument) + 1;

// The thirteen chart pages show the same tools: each icon is painted once (painting them for
// every page was a third of the start). The pixmaps go with the application.
std::array<QIcon, kToolCount>& PaintedIcons() {
    static std::array<QIcon, kToolCount> icons;
    return icons;
}

// Pixmaps must be released while the GUI application still exists, which the destruction of a
// static would come too late for.
void ForgetPaintedIcons() {
    PaintedIcons().fill(QIcon());
}

}  // namespace

QIcon MakeToolIcon(ToolIcon tool) {
    QIcon& icon = PaintedIcons()[static_cast<std::size_t>(tool)];
    if (icon.isNull()) {
        // An array with no icon in it means the clean-up routine is not registered yet, or has
        // already run, so it is registered once per filling.
        if (std::all_of(PaintedIcons().begin(), PaintedIcons().end(),
                        [](const QIcon& i) { return i.isNull(); })) {
            qAddPostRoutine(ForgetPaintedIcons);
        }
        icon = PaintToolIcon(tool);
    }
    return icon;
}

// The painted icon is made even when the theme has its own, since the fallback is an argument.
QIcon SaveParameterFileIcon() {
    return QIcon::fromTheme(QStringLiteral("document-save"), MakeToolIcon(ToolIcon::SaveDocument));
}

}  // namespace vandrel
