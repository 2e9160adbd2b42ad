#include "content/images/emblem.h"

#include <cstdio>
#include <vector>

namespace {

// The emblem's shapes, back to front, in a square 64 units on a side: the
// pictures and the SVG are drawn from this one list, so every size of the
// icon shows the same emblem.
struct SEmblemShape
{
    enum EKind
    {
        DISC,     // numbers: the radius, about the centre
        RING,     // numbers: the outer and inner radius, about the centre
        POLYGON,  // numbers: the corners' x and y, in order
    };
    EKind kind;
    std::vector<double> numbers;
    CPictureColor colour;
};

const double kCentre = 32.0;

const SEmblemShape kEmblemShapes[] = {
    {SEmblemShape::DISC, {31}, {12, 16, 48}},
    {SEmblemShape::DISC, {27}, {40, 70, 160, 96}},
    {SEmblemShape::RING, {27, 22}, {230, 190, 90}},
    {SEmblemShape::POLYGON, {32, 8, 52, 32, 32, 56, 12, 32}, {250, 220, 140}},
    {SEmblemShape::POLYGON, {32, 15, 45, 32, 32, 49, 19, 32}, {170, 40, 60}},
    {SEmblemShape::DISC, {4}, {255, 250, 230}},
};

std::string SvgNumber(double number)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", number);
    return text;
}

// A fill or stroke attribute of the colour, with its opacity when it is
// not opaque.
std::string SvgPaint(const std::string& attribute, CPictureColor colour)
{
    char text[16];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    std::string paint = attribute + "=\"" + text + "\"";
    if (colour.alpha != 255)
        paint += " " + attribute + "-opacity=\"" + SvgNumber(colour.alpha / 255.0) + "\"";
    return paint;
}

} // namespace

void DrawEmblem(CPicture& picture, double left, double top, double size)
{
    const double scale = size / 64.0;
    const double centreX = left + kCentre * scale;
    const double centreY = top + kCentre * scale;
    for (const SEmblemShape& shape : kEmblemShapes)
    {
        const std::vector<double>& n = shape.numbers;
        switch (shape.kind)
        {
        case SEmblemShape::DISC:
            picture.FillEllipse(centreX, centreY, n[0] * scale, n[0] * scale, shape.colour);
            break;
        case SEmblemShape::RING:
            picture.FillRing(centreX, centreY, n[0] * scale, n[1] * scale, shape.colour);
            break;
        case SEmblemShape::POLYGON:
        {
            std::vector<double> corners;
            for (size_t i = 0; i < n.size(); i += 2)
                corners.insert(corners.end(), {left + n[i] * scale, top + n[i + 1] * scale});
            picture.FillPolygon(corners, shape.colour);
            break;
        }
        }
    }
}

std::string EmblemSvg()
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    const std::string centre = "cx=\"" + SvgNumber(kCentre) + "\" cy=\"" + SvgNumber(kCentre) + "\"";
    for (const SEmblemShape& shape : kEmblemShapes)
    {
        const std::vector<double>& n = shape.numbers;
        switch (shape.kind)
        {
        case SEmblemShape::DISC:
            svg += "  <circle " + centre + " r=\"" + SvgNumber(n[0]) + "\" " + SvgPaint("fill", shape.colour) + "/>\n";
            break;
        case SEmblemShape::RING:
            // A stroke centred between the two radii, as wide as they are
            // apart.
            svg += "  <circle " + centre + " r=\"" + SvgNumber((n[0] + n[1]) / 2) + "\" fill=\"none\" stroke-width=\"" +
                   SvgNumber(n[0] - n[1]) + "\" " + SvgPaint("stroke", shape.colour) + "/>\n";
            break;
        case SEmblemShape::POLYGON:
        {
            std::string points;
            for (size_t i = 0; i < n.size(); i += 2)
                points += (i ? " " : "") + SvgNumber(n[i]) + "," + SvgNumber(n[i + 1]);
            svg += "  <polygon points=\"" + points + "\" " + SvgPaint("fill", shape.colour) + "/>\n";
            break;
        }
        }
    }
    return svg + "</svg>\n";
}
