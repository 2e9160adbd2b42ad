// The run-length encoder of the load chain.
//
// Every encoder here reduces a row to three arrays (each pixel's stored
// bytes, whether it is transparent, and an equality key) and hands them to
// one row encoder, so the choice of codes is the same for plain 8- and
// 16-bit frames and for every layer of a 32-bit image; only the keys
// differ: the same palette entry at 8 bits, the same 5-6-5 word (and for
// translucent pixels the same alpha / 8) at 16, never equal for the
// translucent layer at 8 bits.
//
// Streams are built in growable buffers and copied into blocks of their
// exact size, so no image shape can outgrow a work buffer.
#include "engine/graphics/images/run_length_encoder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/color/color.h"
#include "engine/graphics/formats/bit_depth_filter.h"
#include "engine/graphics/formats/floyd_steinberg.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/frames/frame_rows.h"
#include "engine/graphics/images/image_steps.h"
#include "engine/graphics/images/row_shares.h"
#include "engine/graphics/formats/palettes.h"

namespace {

int32_t s_FillThreshold = 8;

constexpr int32_t MAX_SKIP = 127;
constexpr int32_t MAX_RUN = 63;

// How many pixels from p have p's key, counting at most limit.
int32_t CountEqual(const uint32_t* keys, int32_t p, int32_t limit)
{
    int32_t k = 1;
    while (k < limit && keys[p + k] == keys[p])
        k++;
    return limit > 0 ? k : 0;
}

void AppendValues(std::vector<uint8_t>& output, const RunLengthRowSource& row, int32_t from, int32_t count)
{
    const uint8_t* values = row.values + static_cast<size_t>(from) * row.valueBytes;
    output.insert(output.end(), values, values + static_cast<size_t>(count) * row.valueBytes);
}

void EncodeStretch(const RunLengthRowSource& row, int32_t p, int32_t end, std::vector<uint8_t>& output)
{
    const int32_t threshold = s_FillThreshold;
    while (p < end)
    {
        const int32_t k = CountEqual(row.keys, p, std::min(end - p, MAX_RUN));
        if (k > threshold)
        {
            output.push_back(static_cast<uint8_t>(k));
            AppendValues(output, row, p, 1);
            p += k;
            continue;
        }
        // A literal ends before a stretch of threshold equal pixels, which
        // the next code can fill.
        int32_t n = 1;
        while (n < MAX_RUN && p + n < end &&
               CountEqual(row.keys, p + n, std::min(threshold, end - (p + n))) < threshold)
            n++;
        output.push_back(static_cast<uint8_t>(0x40 | n));
        AppendValues(output, row, p, n);
        p += n;
    }
}

// The finished stream in exact-size blocks; the row table has at least
// two entries, as every frame's does.
void InstallStream(CFrame& frame, int32_t index, RunLengthStreamBuilder& stream)
{
    const uint32_t size = static_cast<uint32_t>(stream.bytes.size());
    std::memcpy(stream.bytes.data(), &size, 4);
    uint8_t* block = AllocatePixelBlock(size);
    std::memcpy(block, stream.bytes.data(), size);
    const size_t rows = std::max<size_t>(stream.rows.size(), 2);
    int32_t* table = new int32_t[rows];
    for (size_t i = 0; i < rows; i++)
        table[i] = i < stream.rows.size() ? stream.rows[i] : static_cast<int32_t>(size);
    if (index == 0)
        frame.SetPixelData(block, table);
    else
        frame.SetStream(index, block, table);
}

// Encodes one row of a plain frame; keyOf(pixel bytes, x) gives the
// equality key, emptyOf(pixel bytes) whether the pixel is transparent.
template <typename KeyOf, typename EmptyOf>
void EncodeLayerRow(const uint8_t* row, int32_t width, uint32_t valueBytes, KeyOf keyOf, EmptyOf emptyOf,
                    std::vector<uint32_t>& keys, std::vector<uint8_t>& empty, RunLengthStreamBuilder& stream)
{
    keys.resize(static_cast<size_t>(width));
    empty.resize(static_cast<size_t>(width));
    for (int32_t x = 0; x < width; x++)
    {
        keys[static_cast<size_t>(x)] = keyOf(row + static_cast<size_t>(x) * valueBytes, x);
        empty[static_cast<size_t>(x)] = emptyOf(row + static_cast<size_t>(x) * valueBytes) ? 1 : 0;
    }
    stream.rows.push_back(static_cast<int32_t>(stream.bytes.size()));
    EncodeRunLengthRow({row, valueBytes, keys.data(), empty.data(), width}, stream.bytes);
}

bool IsTransparent32(const uint8_t* pixel)
{
    return pixel[3] == 0;
}

uint32_t PaletteKey(const uint8_t* pixel, int32_t)
{
    return GamePalette.FindNearestPaletteIndex(pixel[2], pixel[1], pixel[0], 1, 255);
}

uint32_t Word565Key(const uint8_t* pixel, int32_t)
{
    return Pack565(pixel[2], pixel[1], pixel[0]);
}

uint32_t Translucent565Key(const uint8_t* pixel, int32_t)
{
    return Pack565(pixel[2], pixel[1], pixel[0]) | static_cast<uint32_t>(pixel[3] >> 3) << 16;
}

// Translucent pixels at 8 bits are never merged into fills.
uint32_t UniqueKey(const uint8_t*, int32_t x)
{
    return static_cast<uint32_t>(x);
}

bool HasGamePalette()
{
    return GamePalette.HasData();
}

} // namespace

void ReplaceWithRunLengthStreams(CFrame& frame, uint32_t encoding, RunLengthStreamBuilder* streams[5])
{
    const int32_t width = frame.GetWidth(), height = frame.GetHeight();
    const int32_t x = frame.GetUpperLeftXOffset(), y = frame.GetUpperLeftYOffset();
    const uint32_t depth = frame.GetFormat() & FRAME_DEPTH_MASK;
    frame.FreePixels();
    frame.SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    frame.SetFormatWord((frame.GetFormat() & ~(FRAME_ENCODING_MASK | FRAME_DEPTH_MASK)) | depth | encoding);
    frame.SetUpperLeftOffset(x, y);
    for (int32_t i = 0; i < 5; i++)
        if (streams[i])
            InstallStream(frame, i, *streams[i]);
}

void SetRleFillThreshold(int32_t threshold)
{
    s_FillThreshold = threshold;
}

int32_t GetRleFillThreshold()
{
    return s_FillThreshold;
}

void EncodeRunLengthRow(const RunLengthRowSource& row, std::vector<uint8_t>& output)
{
    int32_t x = 0;
    while (x < row.width)
    {
        int32_t skip = 0;
        while (x + skip < row.width && skip < MAX_SKIP && row.empty[x + skip])
            skip++;
        if (skip > 0)
        {
            output.push_back(static_cast<uint8_t>(0x80 | skip));
            x += skip;
            continue;
        }
        int32_t end = x;
        while (end < row.width && !row.empty[end])
            end++;
        EncodeStretch(row, x, end, output);
        x = end;
    }
}

bool EncodeRunLengthFrame(CFrame& frame)
{
    const int32_t bits = frame.GetBitsPerPixel();
    if ((bits != 8 && bits != 16) || !IsPlainFrameWithPixels(frame))
        return false;
    RunLengthStreamBuilder stream;
    std::vector<uint32_t> keys;
    std::vector<uint8_t> empty;
    for (int32_t y = 0; y < frame.GetHeight(); y++)
        if (bits == 8)
            EncodeLayerRow(
                PlainFrameRow(frame, y), frame.GetWidth(), 1, [](const uint8_t* pixel, int32_t) { return uint32_t{*pixel}; },
                [](const uint8_t* pixel) { return *pixel == 0; }, keys, empty, stream);
        else
            EncodeLayerRow(
                PlainFrameRow(frame, y), frame.GetWidth(), 2,
                [](const uint8_t* pixel, int32_t) {
                    uint16_t word;
                    std::memcpy(&word, pixel, 2);
                    return uint32_t{word};
                },
                [](const uint8_t* pixel) { return pixel[0] == 0 && pixel[1] == 0; }, keys, empty, stream);
    RunLengthStreamBuilder* streams[5] = {&stream, nullptr, nullptr, nullptr, nullptr};
    ReplaceWithRunLengthStreams(frame, bits == 8 ? FRAME_ENCODING_RLE8 : FRAME_ENCODING_RLE_ALPHA, streams);
    return true;
}

bool CImageStepRunLength::ConversionDithers() const
{
    for (const CImageFilterChain* step = GetNext(); step; step = step->GetNext())
        if (step->GetType() == IMAGE_STEP_BIT_DEPTH)
            return static_cast<const CBitDepthFilter*>(step)->m_Dither;
    return false;
}

namespace {

// Dither a 32-bit row in place, alpha untouched, the error carried on to
// the next row: to the current palette's colours, or to 5-6-5 levels.
void DitherRowToPalette(uint8_t* row, int32_t width, FloydSteinbergDither& ditherer)
{
    CColorTable& palette = GetCurrentPalette();
    for (int32_t x = 0; x < width; x++, row += 4)
    {
        const uint8_t index = ditherer.ChooseIndex(row[2] / 255.0f, row[1] / 255.0f, row[0] / 255.0f);
        palette.GetEntry(index, row[2], row[1], row[0]);
    }
}

void DitherRowTo565(uint8_t* row, int32_t width, FloydSteinbergDither& ditherer)
{
    for (int32_t x = 0; x < width; x++, row += 4)
    {
        uint8_t rgb[3];
        DitherPixelTo565(ditherer, row[2] / 255.0f, row[1] / 255.0f, row[0] / 255.0f, rgb);
        row[2] = rgb[0];
        row[1] = rgb[1];
        row[0] = rgb[2];
    }
}

// Stream i of the five-layer form holds the alpha range of layer i; higher
// streams are drawn more opaque, stream 0 fully.
constexpr int32_t kFiveLayerLowerAlpha[5] = {229, 25, 76, 127, 178};
constexpr int32_t kFiveLayerUpperAlpha[5] = {255, 76, 127, 178, 229};

} // namespace

// One layer of the form: the pixels whose alpha lies in (low, high], the
// others zero, encoded into its stream with its equality key.
struct CRunLengthFormBuild::Layer
{
    int32_t stream;
    int32_t low;
    int32_t high;
    uint32_t (*key)(const uint8_t*, int32_t);
    std::vector<uint8_t> row;
    RunLengthStreamBuilder built;
    // A layer other than the opaque one is kept only when a pixel of it
    // shows.
    bool visible = false;
};

std::unique_ptr<CRunLengthFormBuild> CRunLengthFormBuild::Begin(const CImageStepRunLength& step, const CFrame& frame)
{
    const int32_t target = step.GetTargetDepth();
    if (frame.GetBitsPerPixel() != 32 || !IsPlainFrameWithPixels(frame) || (target != 8 && target != 16))
        return nullptr;
    if ((step.m_Mode == CImageStepRunLength::FIVE_LAYERS || target == 8) && !HasGamePalette())
        return nullptr;
    return std::make_unique<CRunLengthFormBuild>(step, frame);
}

CRunLengthFormBuild::CRunLengthFormBuild(const CImageStepRunLength& step, const CFrame& frame)
    : m_Frame(frame)
    , m_FiveLayers(step.m_Mode == CImageStepRunLength::FIVE_LAYERS)
    , m_Target(step.GetTargetDepth())
{
    const int32_t width = frame.GetWidth();
    if (m_FiveLayers)
        for (int32_t i = 0; i < 5; i++)
            m_Layers.push_back({i, kFiveLayerLowerAlpha[i], kFiveLayerUpperAlpha[i], PaletteKey, {}, {}});
    else
    {
        const bool palette = m_Target == 8;
        m_Layers.push_back({0, 250, 255, palette ? PaletteKey : Word565Key, {}, {}});
        // Streams 4 (colours) and 3 (to become their alpha bytes) hold the
        // same runs, so the two stay in step after narrowing.
        m_Layers.push_back({4, 5, 250, palette ? UniqueKey : Translucent565Key, {}, {}});
    }
    // A stream grown by doubling copies all it holds at each step: the
    // share that met the copy of a megabyte cost a menu building the
    // picture ahead up to nine times what its neighbours cost. The most a
    // layer can take (every pixel a literal of four bytes, a code before
    // each MAX_RUN of them) is reserved at once instead; the system backs
    // only the pages written.
    const size_t height = static_cast<size_t>(frame.GetHeight());
    const size_t mostBytes = height * (static_cast<size_t>(width) * 4 + static_cast<size_t>(width / MAX_RUN + 1));
    for (Layer& layer : m_Layers)
    {
        layer.row.resize(static_cast<size_t>(width) * 4);
        layer.built.bytes.reserve(layer.built.bytes.size() + mostBytes);
        layer.built.rows.reserve(height);
    }
    if (!step.ConversionDithers())
        return;
    if (m_FiveLayers || m_Target == 8)
    {
        CColorTable& palette = GetCurrentPalette();
        if (palette.Holds(CColorTable::PALETTE))
            m_pDither = std::make_unique<FloydSteinbergDither>(width, 0.5f, &palette, &GamePalette);
    }
    else
        // Limit far above any error: diffusion is never skipped.
        m_pDither = std::make_unique<FloydSteinbergDither>(width, 100.8f, nullptr, nullptr);
}

CRunLengthFormBuild::~CRunLengthFormBuild() = default;

void CRunLengthFormBuild::EncodeRow(int32_t y)
{
    const int32_t width = m_Frame.GetWidth();
    const uint8_t* source = PlainFrameRow(m_Frame, y);
    for (Layer& layer : m_Layers)
    {
        uint8_t* to = layer.row.data();
        std::fill(layer.row.begin(), layer.row.end(), 0);
        const int32_t top = std::min(layer.high, 255);
        const uint8_t* from = source;
        for (int32_t x = 0; x < width; x++, from += 4, to += 4)
            if (from[3] > layer.low && from[3] <= top)
            {
                std::memcpy(to, from, 4);
                layer.visible = true;
            }
        if (layer.stream == 0 && m_pDither != nullptr)
        {
            if (m_FiveLayers || m_Target == 8)
                DitherRowToPalette(layer.row.data(), width, *m_pDither);
            else
                DitherRowTo565(layer.row.data(), width, *m_pDither);
        }
        EncodeLayerRow(layer.row.data(), width, 4, layer.key, IsTransparent32, m_Keys, m_Empty, layer.built);
    }
}

void CRunLengthFormBuild::EncodeRows(int32_t end)
{
    for (; m_NextRow < end; m_NextRow++)
        EncodeRow(m_NextRow);
}

bool CRunLengthFormBuild::EncodeShare()
{
    const int32_t height = m_Frame.GetHeight();
    EncodeRows(std::min(height, m_NextRow + RowsPerShare(m_Frame.GetWidth())));
    return m_NextRow >= height;
}

void CRunLengthFormBuild::EncodeAll()
{
    EncodeRows(m_Frame.GetHeight());
}

void CRunLengthFormBuild::Install(CFrame& frame)
{
    RunLengthStreamBuilder* streams[5] = {};
    for (Layer& layer : m_Layers)
        if (layer.stream == 0 || layer.visible)
            streams[layer.stream] = &layer.built;
    if (!m_FiveLayers)
        streams[3] = streams[4];
    ReplaceWithRunLengthStreams(frame, m_FiveLayers ? FRAME_ENCODING_RLE8 : FRAME_ENCODING_RLE_ALPHA, streams);
}

bool CImageStepRunLength::ApplyStep(CFrame& frame, const CRect&)
{
    if (frame.GetPixels() == nullptr)
        return true;
    if (IsRunLengthFormat(frame.GetFormat()))
        return false;
    const int32_t x = frame.GetUpperLeftXOffset(), y = frame.GetUpperLeftYOffset();
    bool result = false;
    const int32_t target = GetTargetDepth();
    switch (frame.GetBitsPerPixel())
    {
    case 8:
    case 16:
        result = EncodeRunLengthFrame(frame);
        break;
    case 24:
    case 32:
        // Nothing draws a run-length frame of 24- or 32-bit values: for
        // such targets the frame stays plain.
        if (target != 8 && target != 16)
            break;
        if (frame.GetBitsPerPixel() == 24)
            ConvertFrame24To32(frame);
        if (std::unique_ptr<CRunLengthFormBuild> build = CRunLengthFormBuild::Begin(*this, frame))
        {
            build->EncodeAll();
            build->Install(frame);
            result = true;
        }
        break;
    default:
        break;
    }
    frame.SetUpperLeftOffset(x, y);
    return result;
}
