// Brightness, contrast and gamma-weighted brightness of a picture, pixel by
// pixel in integer arithmetic; black pixels stay black.
#pragma once
#include <QImage>
#include <cstdint>

enum class TReglage : uint8_t { Luminosite, Contraste, Gamma };

// Adjusts a 24-bit picture in place with strength v (-128 to 127, rounded).
void Ajuste_Image(QImage& image24, TReglage reglage, int32_t v);
