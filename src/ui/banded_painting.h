// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <span>

#include <QPainter>
#include <QRectF>

// Thousands of thin antialiased outlines or small marker pictures drawn into an image are a long
// run of independent pixel blends: split into horizontal bands of the painter's clip, one thread
// per band, each thread writes only its own rows, and every pixel still receives the same blends
// in the same order as on one thread, so the picture is the same to the bit.
//
// The bands' painters paint on the whole image and are only clipped to their rows: Qt's stroker
// of thin lines cuts each line at the image's edges before it steps along it, so a painter on a
// smaller image would step some lines from another starting point and shade other pixels.
namespace vandrel {

// Draws one band: `band` is set up as the painter was (transform, clip cut to the band's rows,
// pen, brush, hints, opacity, composition), and `rows` is the band's stretch of the clip in the
// painter's own coordinates, for leaving out what cannot reach it. Called on several threads
// at once, so it may only read shared data.
using BandDrawing = std::function<void(QPainter& band, const QRectF& rows)>;

// How many bands to draw `items` things in on this machine: one (no threads) for a few hundred,
// since starting a thread costs more than drawing them.
int BandsFor(std::size_t items);

// Whether the painter's pen is one Qt draws by stepping along each line pixel by pixel (solid,
// at most a pixel wide on the image): lines of that pen alone come out the same in bands. A
// wider pen is turned into an area and filled, which is not known to.
bool DrawsThinLines(const QPainter& painter);

// Draws with `draw` in `bands` bands whose edges split the vertical positions `itemRows` (in the
// painter's coordinates, one for each thing to draw; any order) about evenly, and returns true.
// Draws nothing and returns false when the picture could come out different or nothing is
// gained: fewer than two bands, a painter that does not paint straight into an image's memory
// (vector files, printouts, recordings), an image of another pixel format, a clip of another
// shape than a rectangle, or a transformation other than scales and shifts. The caller then
// draws on the painter itself.
bool PaintInBands(QPainter& painter, int bands, std::span<const double> itemRows,
                  const BandDrawing& draw);

}  // namespace vandrel
