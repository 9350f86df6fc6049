#pragma once

namespace app::watch {

// Bringing a symbol's row into view in the classic grid: the rows scroll there over
// kRevealScrollMs on an ease-in-out curve, then the row becomes current and is tinted with the
// theme's accent for kRevealFlashMs.
inline constexpr int kRevealScrollMs = 300;
inline constexpr int kRevealFlashMs = 1200;
// One step of the scroll; about a frame of a 60 Hz screen.
inline constexpr int kRevealFrameMs = 16;
// How strong the row's tint is over the accent.
inline constexpr double kRevealTintAlpha = 0.4;

// The scroll position that shows row `index` at the top: its offset, never past the end.
int revealScrollTarget(int index, int rowPitch, int maxExtent);

// The share of the scroll done after `elapsedMs`: the cubic Bezier (0.42, 0, 0.58, 1) over the
// scroll's duration, 0 before it starts and 1 once it is over.
double revealScrollProgress(int elapsedMs);

// A row that becomes the selected one is brought to the top of the grid (its offset, clamped
// like a reveal's) over kFollowScrollMs, decelerating.
inline constexpr int kFollowScrollMs = 100;
// The share of that scroll done after `elapsedMs`: the ease-out Bezier (0, 0, 0.58, 1).
double followScrollProgress(int elapsedMs);

} // namespace app::watch
