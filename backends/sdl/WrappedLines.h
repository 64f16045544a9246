#pragma once
// A label's lines, already broken (LineBreaker), rendered as SDL_ttf renders a text it wraps
// itself at width: one row per line, lineSkip apart, each line aligned inside the width (a left
// aligned single line only as wide as it is), so the pixels are those of
// TTF_RenderUTF8_Blended_Wrapped. Returns a new surface (ARGB8888), nullptr on failure.
#include <SDL.h>

#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace eb {

// align: 0 left, 1 centre, 2 right.
SDL_Surface* renderWrappedLines(TTF_Font* font, std::string_view lines, SDL_Color color, int width,
                                int align);

}  // namespace eb
