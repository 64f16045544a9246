#pragma once
// Where an Image's picture lands in its box and which part of the picture shows there: the
// preserved aspect, horizontal and vertical fills (a mirrored picture shows the other end of
// the texture in the same place) and the share of a radial fill. Boxes are in target units with
// y downwards; texture coordinates run 0..1 from the top left. Both drawing backends use it.
namespace eb {

class Image;

struct ImageLayout {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  // Below 1 for a radial fill that is not full: the share drawn clockwise from the top, over
  // the whole box and picture.
  float radial = 1.0f;
};

// False when nothing of the image shows (an empty fill). pictureWidth and pictureHeight are the
// picture's size, 0 when it has none.
bool layoutImage(const Image& image, float x, float y, float w, float h, int pictureWidth, int pictureHeight,
                 bool flipX, bool flipY, ImageLayout& out);

}  // namespace eb
