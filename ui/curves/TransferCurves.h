#pragma once
// The gate and compressor transfer curves of a channel as pictures: red lines over a dark
// grid on black, drawn from the console state. Sizes the window asks for: gate 192 and 96
// square, compressor 200 and 100 square. A new image each call; the caller keeps it.
#include <QImage>

QImage DrawGateCurve(int width, int height, int ch);
QImage DrawCompressorCurve(int width, int height, int ch);
