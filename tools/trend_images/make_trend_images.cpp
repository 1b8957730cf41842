// Writes the three trend pictures of the barometer panel as 24-bit BMPs:
// image1.bmp steady, image2.bmp falling, image3.bmp rising. White is the
// background the window draws transparent, so edges are kept hard.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Width and height of each picture in pixels. The arrow coordinates in main are chosen for this
// size and do not scale with it.
constexpr int Side = 33;

struct Rgb {
    uint8_t r, g, b;
};

// In pixels, with y growing downwards as in the canvas rows.
struct Point {
    double x, y;
};

using Canvas = std::vector<Rgb>;  // top row first

// The sign tells on which side of the line from a to b the point c lies; zero means on the line.
double cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// A point is outside only when the signs are mixed, so the corners may be given in either turning
// direction and points on an edge count as inside.
bool inTriangle(Point p, Point a, Point b, Point c)
{
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The ends a and b must differ, otherwise the division below is by zero.
double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    // Limits the nearest point to the segment itself; beyond an end the distance is to that end,
    // which rounds the shaft's tail.
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// An arrow from `from` to `to`: a shaft of the given half width and a head.
Canvas arrow(Point from, Point to, Rgb colour)
{
    Canvas c(Side * Side, Rgb{255, 255, 255});
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / len, uy = dy / len;
    const double headLength = 11, headHalfWidth = 8, shaftHalfWidth = 2.5;
    // The shaft stops here so that it does not blunt the tip. For the steady arrow from (3, 16.5)
    // to (30, 16.5) this is (19, 16.5), with the head's corners at (19, 24.5) and (19, 8.5).
    const Point headBase{to.x - ux * headLength, to.y - uy * headLength};
    const Point left{headBase.x - uy * headHalfWidth, headBase.y + ux * headHalfWidth};
    const Point right{headBase.x + uy * headHalfWidth, headBase.y - ux * headHalfWidth};
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // Tests the pixel's centre; each pixel is either full colour or white.
            const Point p{x + 0.5, y + 0.5};
            if (distanceToSegment(p, from, headBase) <= shaftHalfWidth || inTriangle(p, to, left, right))
                c[y * Side + x] = colour;
        }
    return c;
}

bool writeBmp(const std::string& path, const Canvas& c)
{
    // BMP rows are padded to a multiple of four bytes: 33 pixels take 99 bytes, so a row is 100,
    // the data 3300 and the file 3354.
    const int rowBytes = (Side * 3 + 3) & ~3;
    const uint32_t dataSize = uint32_t(rowBytes * Side);
    const uint32_t fileSize = 54 + dataSize;
    std::array<uint8_t, 54> h{};
    // Header numbers are stored low byte first, whatever the machine's own byte order.
    auto put16 = [&](int at, uint16_t v) { h[at] = uint8_t(v); h[at + 1] = uint8_t(v >> 8); };
    auto put32 = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = uint8_t(v >> (8 * i));
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, Side);
    put32(22, Side);  // positive: bottom row first
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(h.data()), h.size());
    // The padding byte at the end is never written to and stays zero.
    std::vector<char> row(rowBytes, 0);
    for (int y = Side - 1; y >= 0; --y) {
        for (int x = 0; x < Side; ++x) {
            const Rgb& px = c[y * Side + x];
            // BMP stores blue first.
            row[x * 3] = char(px.b);
            row[x * 3 + 1] = char(px.g);
            row[x * 3 + 2] = char(px.r);
        }
        out.write(row.data(), row.size());
    }
    // If the file could not be opened, the writes do nothing and the stream stays failed, so one
    // test at the end suffices.
    return bool(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    // Stops at the first picture that fails. The folder must already exist, as opening a file does
    // not create it.
    const bool ok =
        writeBmp(folder + "image1.bmp", arrow({3, 16.5}, {30, 16.5}, {0, 70, 160})) &&   // steady
        writeBmp(folder + "image2.bmp", arrow({5, 5}, {28, 28}, {190, 30, 30})) &&       // falling
        writeBmp(folder + "image3.bmp", arrow({5, 28}, {28, 5}, {20, 130, 40}));         // rising
    if (!ok) {
        std::fprintf(stderr, "cannot write the trend pictures to %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
