#pragma once

namespace kesui
{
/** Every control of the editor and its panels has its rectangle on one design canvas this many
    units wide; a panel's scale is its width in pixels over it, so all of them grow together. */
inline constexpr int designCanvasWidth = 1651;

/** Pixels per design unit for a component this many pixels wide; 1 before it has a width, so
    nothing laid out early collapses to nothing. */
inline constexpr float designScale (int widthInPixels) noexcept
{
    return widthInPixels > 0 ? (float) widthInPixels / (float) designCanvasWidth : 1.0f;
}
} // namespace kesui
