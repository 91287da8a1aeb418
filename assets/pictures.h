// Every picture the game shows, each painted by one function.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <map>

namespace assets {

// Each picture is painted at a device scale (assets/paint_kit.h): 1, and 2
// for screens that show each pixel of the game as 2 x 2.

// The board pictures, read from the program folder (b1.bmp; b1@2x.bmp at scale 2).
QImage PaintGripplePicture(int scale);   // b1.bmp
QImage PaintHexagonPicture(int scale);   // b2.bmp
QImage PaintOktopusPicture(int scale);   // b3.bmp
QImage PaintWeddingPicture(int scale);   // b4.bmp

// The pictures built into the program.
QImage PaintDigitStrip(int scale);       // the clock's eleven cells
QImage PaintDialogPicture(int scale);    // the marbled ground of the small dialogs
QImage PaintToolBar(int scale);          // the tool bar's ground
QImage PaintSplash(int scale);           // 200 x 150, the title picture
// The game's icon, size x size pixels, and the same drawn into a rectangle.
QImage PaintIcon(int size);
void DrawIcon(QPainter& p, const QRectF& into);
// The same icon as a scalable picture (SVG) for the desktop's icon theme.
QByteArray IconSvg();
// Glyphs are painted in their own logical pixels at a device scale (1 for a
// plain screen, 2 for one that doubles every pixel, ...).
// The tool-bar glyphs by name.
std::map<QString, QImage> PaintGlyphs(int scale);
// The glyphs and pictures of the dialogs by name (buttons, flags, the maker's logo).
std::map<QString, QImage> PaintDialogGlyphs(int scale);
QImage PaintLips(int size, int scale);  // the language glyph, square
QImage PaintMakerLogo(int scale);       // 100 x 75

}  // namespace assets
