// The least a window of the game can cost: the same renderer flags, a clear and a present at
// the same frame rate, nothing drawn. bench/window.sh compares the game's CPU time with it.
// With "software", SDL's software renderer on the plain window surface: what the game draws
// with where OpenGL runs on the processor.
// Usage: bare_present WIDTHxHEIGHT FPS SECONDS [software]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int width = 540;
  int height = 960;
  int fps = 60;
  double seconds = 20.0;
  if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
  if (argc > 2) fps = std::atoi(argv[2]);
  if (argc > 3) seconds = std::atof(argv[3]);
  const bool software = argc > 4 && std::strcmp(argv[4], "software") == 0;
  if (fps <= 0) return 2;
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare present", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return 1;
  SDL_Renderer* renderer = software
                               ? nullptr
                               : SDL_CreateRenderer(window, -1,
                                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                        SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr)
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  bool open = true;
  while (open && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
      if (e.type == SDL_QUIT) open = false;
    SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    const double budget = 1.0 / fps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
