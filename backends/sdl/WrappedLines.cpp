/*
 * Splits the text at each '\n', sizes one surface for all the rows, then renders and copies the
 * rows one by one. The caller owns the result and frees it. An empty row, or one that fails to
 * render, leaves its space blank.
 */
#include "backends/sdl/WrappedLines.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eb {

SDL_Surface* renderWrappedLines(TTF_Font* font, std::string_view lines, SDL_Color color, int width,
                                int align) {
  std::vector<std::string> rows;
  for (std::size_t start = 0;;) {
    const std::size_t end = lines.find('\n', start);
    rows.emplace_back(lines.substr(start, end == std::string_view::npos ? lines.npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  const int skip = TTF_FontLineSkip(font);
  int w = width;
  if (rows.size() == 1 && align == 0) {
    // One line that was not cut is only as wide as it is.
    int own = 0;
    if (TTF_SizeUTF8(font, rows[0].c_str(), &own, nullptr) != 0 || own <= 0) return nullptr;
    w = std::min(width, own);
  }
  // With font height 36, skip 34 and 3 rows this is 36 + 68 = 104, so the last row keeps its full
  // height.
  const int h = std::max(TTF_FontHeight(font), skip) + skip * static_cast<int>(rows.size() - 1);
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].empty()) continue;
    SDL_Surface* row = TTF_RenderUTF8_Blended(font, rows[i].c_str(), color);
    if (row == nullptr) continue;
    int lw = 0;
    TTF_SizeUTF8(font, rows[i].c_str(), &lw, nullptr);
    // Halves taken apart, as SDL_ttf centres.
    const int x = align == 2 ? w - lw : align == 1 ? w / 2 - lw / 2 : 0;
    // Copies the row's alpha as it is instead of mixing it with the fill.
    SDL_SetSurfaceBlendMode(row, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, static_cast<int>(i) * skip, row->w, row->h};
    SDL_BlitSurface(row, nullptr, out, &at);
    SDL_FreeSurface(row);
  }
  return out;
}

}  // namespace eb
