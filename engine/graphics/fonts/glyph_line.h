#pragma once

#include <memory>
#include <vector>

class CFrame;

// The glyphs of a line laid side by side into one run-length frame, so that
// drawing the line is one blit instead of one a glyph, and rows no glyph
// draws on cost one skip instead of a visit per glyph.
//
// Every run of every glyph is kept as it stands (adjacent runs are never
// merged), at the glyph's place in the line, so the line draws the same
// pixels with the same arithmetic as its glyphs drawn one by one. Only the
// skips between runs are joined.
//
// Null when the glyphs cannot be joined that way: not all of them are
// 16-bit frames with alpha streams, or they differ in height or upper-left
// offset, or the line is wider than a frame can be.
std::unique_ptr<CFrame> JoinGlyphLine(const std::vector<const CFrame*>& glyphs);
