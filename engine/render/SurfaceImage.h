// Pictures that SDL decoded or drew, copied into the engine's images (for the picture loaders).
#pragma once

struct SDL_Surface;

namespace sky {

struct Image;

// The surface's pixels as RGBA bytes, whatever its format; frees the surface. Empty when it cannot
// be converted.
Image takeSurface(SDL_Surface* surface);

}  // namespace sky
