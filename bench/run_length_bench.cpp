// Sprites drawn from run-length frames beside what other libraries do for
// the same pictures, in pixels per second of sprite area. Four seeded
// sprites (a 40 x 22 opaque brick with cut corners, a 32 x 32 ball with an
// opaque core and a translucent rim, a 64 x 64 mostly translucent glow, a
// 256 x 256 picture with 30% transparent pixels), then the sprites of the
// standard content (sprite 4 on, named in each result's label: the first
// frame of each sequence as the content generator draws it, loaded through
// the engine's frame load steps as the game loads it), are each held as
// our 16-bit alpha run-length frame, an RGB565 SDL surface keyed on 0 with
// RLE acceleration, an ARGB8888 SDL surface and a premultiplied pixman
// image, and drawn at 256 seeded positions over an 800 x 600 16-bit frame,
// whole or clipped (half off the left, a third off the bottom); "Normal"
// in the plain arithmetic, in the four-lane one (the fast form) and
// through the four-lane reference rows, a pixel at a time. Then single
// kernel rows at run lengths 1, 4, 16 and 63: the 16-bit copy against
// memcpy, the plain alpha rows against the four-lane ones (fast form and
// reference).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"

#include "engine/blit/types/blit_normal.h"
#include "engine/blit/types/blit_transparent_mask.h"
#include "engine/blit/routines/normal_run_length_routines.h"
#include "engine/blit/routines/run_kernel_table.h"
#include "engine/graphics/frames/frame.h"
#include "engine/graphics/formats/pixel_formats.h"
#include "engine/graphics/images/frame_loading.h"
#include "engine/graphics/images/image_filter_chain.h"
#include "engine/graphics/images/tga_file_io.h"

namespace {

// Every sprite must be smaller than this frame in both directions: Positions takes random values
// modulo WIDTH - width and HEIGHT - height, and a sprite as large as the frame would make that a
// modulo by zero.
constexpr int32_t WIDTH = 800;
constexpr int32_t HEIGHT = 600;
constexpr int32_t POSITIONS = 256;

// Blue, green, red, alpha per pixel, not premultiplied.
struct Picture
{
    int32_t width, height;
    // Row by row without padding, pixel (x, y) at y * width + x, with alpha in the top byte of the
    // word. MakePeers relies on this when it gives SDL a pitch of width * 4.
    std::vector<uint32_t> argb;
};

// The seed depends on the kind alone, so a sprite has the same pixels in every run and results can
// be compared. The kind indexes sizes and has to be 0 to 3.
Picture MakeSprite(int32_t kind)
{
    std::mt19937 random(static_cast<uint32_t>(kind + 1));
    const int32_t sizes[4][2] = {{40, 22}, {32, 32}, {64, 64}, {256, 256}};
    Picture p{sizes[kind][0], sizes[kind][1], {}};
    p.argb.resize(static_cast<size_t>(p.width * p.height));
    for (int32_t y = 0; y < p.height; y++)
        for (int32_t x = 0; x < p.width; x++)
        {
            const uint32_t colour = static_cast<uint32_t>(random()) & 0xFFFFFF;
            // The half pixel measures from pixel centres, which keeps the shape symmetrical: at
            // width 32, columns 15 and 16 lie at -0.5 and 0.5.
            const float dx = static_cast<float>(x) - p.width / 2.0f + 0.5f;
            const float dy = static_cast<float>(y) - p.height / 2.0f + 0.5f;
            const float distance = std::sqrt(dx * dx + dy * dy);
            uint32_t alpha = 255;
            if (kind == 0)
            {
                // cx and cy count the pixels to the nearest side and to the nearest top or bottom
                // edge. A sum below 3 cuts a triangle of 3 + 2 + 1 = 6 pixels from each corner.
                const int32_t cx = std::min(x, p.width - 1 - x), cy = std::min(y, p.height - 1 - y);
                alpha = cx + cy < 3 ? 0 : 255;
            }
            else if (kind == 1)
            {
                // The rim starts at alpha 240 at distance 12, passes 120 at 14 and fades to 0
                // towards 16. It never reaches 255, so rim pixels cannot fall into the opaque
                // stream when the picture is encoded.
                alpha = distance < 12.0f   ? 255
                        : distance < 16.0f ? static_cast<uint32_t>((16.0f - distance) * 60.0f)
                                           : 0;
            }
            else if (kind == 2)
            {
                // The glow falls from 224 at distance 4 to 0 near 32, leaving a small opaque core
                // and long translucent runs.
                alpha = distance < 4.0f ? 255 : distance < 32.0f ? static_cast<uint32_t>((32.0f - distance) * 8.0f) : 0;
            }
            else
            {
                // Transparent pixels are scattered singly and not in areas, so this picture breaks
                // into many short runs, which is the costly case for run-length drawing.
                alpha = random() % 10 < 3 ? 0 : 255;
            }
            p.argb[static_cast<size_t>(y * p.width + x)] = alpha << 24 | colour;
        }
    return p;
}

// The standard content's sprites: the item that makes each and the path of
// the frame drawn.
struct ContentSprite
{
    const char* label;
    // Has to equal the name of a content item exactly, as ReadContentFrame compares the whole
    // text; frame is then the key of the picture among the files which that item makes.
    const char* item;
    const char* frame;
};

constexpr ContentSprite CONTENT_SPRITES[] = {
    {"ball", "Resources/-Ball/Properties.txt", "Data/Resources/-Ball/Frame 00.TGA"},
    {"small-ball", "Resources/-Small Ball/Properties.txt", "Data/Resources/-Small Ball/Frame 00.TGA"},
    {"brick-blue", "Resources/-Brick Blue/Properties.txt", "Data/Resources/-Brick Blue/Frame 00.TGA"},
    {"brick-shredder", "Resources/-Brick Shredder/Properties.txt", "Data/Resources/-Brick Shredder/Frame 00.TGA"},
    {"ship", "Resources/-Default Player Ship/Properties.txt", "Data/Resources/-Default Player Ship/Frame 02.TGA"},
    {"shield", "Resources/-RS Normal Shield/Properties.txt", "Data/Resources/-RS Normal Shield/Frame 00.TGA"},
    {"power-up", "Resources/-PowerUp Slow Ball/Properties.txt", "Data/Resources/-PowerUp Slow Ball/Frame 00.TGA"},
    {"laser-shot", "Resources/Shots/-Laser Shot/Properties.txt", "Data/Resources/Shots/-Laser Shot/Frame 00.TGA"},
    {"missile", "Resources/Shots/-Big Gun Missile/Properties.txt",
     "Data/Resources/Shots/-Big Gun Missile/Frame 00.TGA"},
    {"splitter-shot", "Resources/Shots/-Splitter Shot/Properties.txt",
     "Data/Resources/Shots/-Splitter Shot/Frame 00.TGA"},
    {"spark", "Resources/-Spark/Properties.txt", "Data/Resources/-Spark/Frame 00.TGA"},
};

constexpr int32_t SYNTHETIC_SPRITES = 4;
// Sprite numbers run from 0 to SPRITES - 1, synthetic ones first. Scene fills its list in the same
// order, and the benchmark arguments index that list directly.
constexpr int32_t SPRITES = SYNTHETIC_SPRITES + static_cast<int32_t>(std::size(CONTENT_SPRITES));

// The frame's TGA as the generator writes it, read as the game reads it.
void ReadContentFrame(const ContentSprite& sprite, CFrame& frame)
{
    // Just the item with the matching name is run, so the tree is filled without drawing the rest
    // of the content. The tree has to live until the read is done, because the bytes are passed by
    // pointer.
    CContentTree tree;
    for (const CContentItem& item : GetContentItems())
        if (std::string(item.name) == sprite.item)
            item.make(tree, item.name);
    const std::vector<uint8_t>& tga = tree.GetFiles().at(sprite.frame);
    CTGAFileIO reader;
    reader.Read(frame, tga.data(), static_cast<uint32_t>(tga.size()), sprite.frame, 32);
}

// The game's load steps up to the depth conversion: the picture SDL and
// pixman get.
Picture CleanedPicture(CFrame& frame)
{
    // Changes the frame in place. The chain stops while pixels still take four bytes, which the
    // copying loop below depends on.
    CImageFilterChain chain;
    for (int32_t id : {IMAGE_STEP_ALPHA_THRESHOLD, IMAGE_STEP_TRIM, IMAGE_STEP_UNPREMULTIPLY})
        chain.AddStep(id);
    chain.Apply(frame);
    // The size is taken after the steps have run, since trimming may change it.
    Picture p{frame.GetWidth(), frame.GetHeight(), {}};
    for (int32_t y = 0; y < p.height; y++)
    {
        // Row offsets count pixels, hence the factor 4. Going through them lets the rows lie
        // anywhere in the frame's buffer, while the resulting Picture is packed tightly.
        const uint8_t* row = frame.GetPixels() + static_cast<size_t>(frame.GetRowOffsets()[y]) * 4;
        for (int32_t x = 0; x < p.width; x++)
        {
            uint32_t argb;
            std::memcpy(&argb, row + 4 * x, 4);
            p.argb.push_back(argb);
        }
    }
    return p;
}

uint16_t To565(uint32_t argb)
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue without rounding; the masks drop the
    // alpha. For example 0x00FF8040 gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
    return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F));
}

// Runs of opaque pixels into stream 0, of translucent ones into stream 4
// with their alpha bytes in stream 3; everything else skipped.
class Encoded
{
public:
    // Streams 0 and 4 each describe the full width of every row, skipping pixels that belong
    // elsewhere. For two opaque, one transparent and two translucent pixels, stream 0 gets 0x42,
    // two words and 0x83; stream 4 gets 0x83, 0x42 and two words; stream 3 gets two alpha bytes.
    explicit Encoded(const Picture& p)
    {
        for (int32_t stream : {0, 3, 4})
        {
            // Four bytes are held back for the stream's size, which is known only at the end, so
            // the first row starts at offset 4.
            m_Blocks[stream].assign(4, 0);
            m_Offsets[stream].assign(static_cast<size_t>(std::max(p.height, 2)), 0);
        }
        for (int32_t y = 0; y < p.height; y++)
        {
            // Offsets are noted before any of the row's bytes are written. A row without
            // translucent pixels adds nothing to stream 3, so the next row gets the same offset
            // there.
            for (int32_t stream : {0, 3, 4})
                m_Offsets[stream][static_cast<size_t>(y)] = static_cast<int32_t>(m_Blocks[stream].size());
            for (int32_t stream : {0, 4})
            {
                std::vector<uint8_t>& out = m_Blocks[stream];
                int32_t x = 0;
                while (x < p.width)
                {
                    auto wanted = [&](int32_t at) {
                        const uint32_t alpha = p.argb[static_cast<size_t>(y * p.width + at)] >> 24;
                        return stream == 0 ? alpha == 255 : alpha != 0 && alpha != 255;
                    };
                    int32_t n = 0;
                    if (wanted(x))
                    {
                        // The length has to fit in the low six bits beside 0x40, so longer runs
                        // are split: 100 opaque pixels become 0x7F for 63 and 0x65 for 37. A
                        // length of 64 would merge with the marker bit and read as 0.
                        while (x + n < p.width && n < 63 && wanted(x + n))
                            n++;
                        out.push_back(static_cast<uint8_t>(0x40 | n));
                        for (int32_t i = 0; i < n; i++)
                        {
                            const uint32_t argb = p.argb[static_cast<size_t>(y * p.width + x + i)];
                            const uint16_t word = To565(argb);
                            // The low byte goes first, the order in which a little-endian machine
                            // reads a 16-bit word.
                            out.push_back(static_cast<uint8_t>(word));
                            out.push_back(static_cast<uint8_t>(word >> 8));
                            // Stream 3 has no run codes of its own: its bytes follow the
                            // translucent pixels of stream 4 one for one, so the two have to be
                            // written and read in step.
                            if (stream == 4)
                                m_Blocks[3].push_back(static_cast<uint8_t>(argb >> 24));
                        }
                    }
                    else
                    {
                        // Skips have seven bits for the length, so one code covers up to 127
                        // pixels, and 0x80 | 127 is 0xFF.
                        while (x + n < p.width && n < 127 && !wanted(x + n))
                            n++;
                        out.push_back(static_cast<uint8_t>(0x80 | n));
                    }
                    // The first pixel satisfies one of the two loops above, so n is at least 1 and
                    // the row always comes to an end.
                    x += n;
                }
            }
        }
        for (int32_t stream : {0, 3, 4})
        {
            // The size includes its own four bytes, so a stream without data has size 4, which the
            // test on stream 3 below relies on.
            const uint32_t size = static_cast<uint32_t>(m_Blocks[stream].size());
            std::memcpy(m_Blocks[stream].data(), &size, 4);
        }
        frame.SetFormatWord(FRAME_ENCODING_RLE_ALPHA | FRAME_DEPTH_16 | FRAME_BORROWED_PIXELS);
        frame.SetSize(static_cast<uint32_t>(p.width), static_cast<uint32_t>(p.height));
        // The frame is given pointers into the vectors, not copies. All bytes have to be in place
        // by now, since a later push_back could move the buffer and leave the frame pointing at
        // freed memory.
        frame.SetPixelData(m_Blocks[0].data(), m_Offsets[0].data());
        // As the encoder does, a picture without translucent pixels gets
        // no translucent streams.
        if (m_Blocks[3].size() > 4)
        {
            // The test looks at stream 3 because stream 4 holds skip codes even for a picture with
            // no translucent pixel, so its size would not tell.
            frame.SetStream(3, m_Blocks[3].data(), m_Offsets[3].data());
            frame.SetStream(4, m_Blocks[4].data(), m_Offsets[4].data());
        }
    }

    // Borrows the buffers below, so it may be drawn only while this object lives.
    CFrame frame;

private:
    std::vector<uint8_t> m_Blocks[5];
    std::vector<int32_t> m_Offsets[5];
};

struct Sprite
{
    std::string name;
    // Declared before encoded because members are initialised in this order, and the encoder reads
    // the finished picture.
    Picture picture;
    std::unique_ptr<Encoded> encoded;
    CFrame loaded;
    // Points into encoded for a synthetic sprite and at loaded for a content sprite. In the second
    // case a copied or moved Sprite would still point into the old one, which is why Scene holds
    // sprites by pointer.
    CFrame* frame = nullptr;
    // SDL and pixman draw straight from keyed, premultiplied and picture.argb without copying
    // them, so none of the three may change size once MakePeers has run.
    std::vector<uint16_t> keyed;
    std::vector<uint32_t> premultiplied;
    SDL_Surface* sdlKeyed;
    SDL_Surface* sdlArgb;
    pixman_image_t* pixman;

    explicit Sprite(int32_t kind)
        : name("synthetic-" + std::to_string(kind))
        , picture(MakeSprite(kind))
        , encoded(std::make_unique<Encoded>(picture))
        , frame(&encoded->frame)
    {
        // Comes last in both constructors, as it needs the final picture.
        MakePeers();
    }

    // What the others draw is the picture the game's steps have cleaned;
    // ours is the frame the whole chain makes.
    explicit Sprite(const ContentSprite& content)
        : name(content.label)
    {
        CFrame cleaned;
        ReadContentFrame(content, cleaned);
        picture = CleanedPicture(cleaned);
        // Read a second time because CleanedPicture has already altered the first frame, and the
        // full chain has to start from the untouched picture.
        ReadContentFrame(content, loaded);
        GetDefaultFrameLoadSteps().Apply(loaded);
        // Any other format would be drawn by different routines and the figures would no longer
        // compare like with like, so the program stops instead of reporting them.
        if ((loaded.GetFormat() & FRAME_ENCODING_MASK) != FRAME_ENCODING_RLE_ALPHA || loaded.GetBitsPerPixel() != 16)
        {
            std::fprintf(stderr, "%s did not load as a 16-bit alpha run-length frame\n", content.frame);
            std::exit(1);
        }
        frame = &loaded;
        MakePeers();
    }

    void MakePeers()
    {
        for (uint32_t argb : picture.argb)
        {
            const uint32_t a = argb >> 24;
            const uint16_t word = To565(argb);
            // 0 is the colour key, so a visible pixel whose word comes out as 0, such as 0x040302,
            // is changed to 1, the darkest blue, to keep it from vanishing. Translucent pixels are
            // drawn here as fully opaque.
            keyed.push_back(a == 0 ? 0 : (word == 0 ? 1 : word));
            uint32_t out = a << 24;
            // Each colour channel is scaled by alpha and rounded down: 200 at alpha 128 becomes
            // 25600 / 255 = 100. Pixman's OVER expects colours in this form.
            for (int32_t shift : {0, 8, 16})
                out |= (((argb >> shift) & 255) * a / 255) << shift;
            premultiplied.push_back(out);
        }
        sdlKeyed = SDL_CreateRGBSurfaceWithFormatFrom(keyed.data(), picture.width, picture.height, 16,
                                                      picture.width * 2, SDL_PIXELFORMAT_RGB565);
        SDL_SetColorKey(sdlKeyed, SDL_TRUE, 0);
        SDL_SetSurfaceRLE(sdlKeyed, 1);
        sdlArgb = SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                                     picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(sdlArgb, SDL_BLENDMODE_BLEND);
        // RLE is requested here too, so both SDL variants compete in their run-length form.
        SDL_SetSurfaceRLE(sdlArgb, 1);
        pixman = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height, premultiplied.data(),
                                          picture.width * 4);
    }
};

struct Scene
{
    CFrame destination;
    SDL_Surface* sdlDestination;
    pixman_image_t* pixmanDestination;
    pixman_image_t* halfMask;
    std::vector<Sprite*> sprites;

    Scene()
    {
        // The format tables are set up before any frame is created or any sprite loaded and
        // converted to 16 bits.
        InitPixelFormatTables("Palettes", "GamePalette");
        // Tells SDL that the program has its own main function and does not go through SDL's
        // replacement.
        SDL_SetMainReady();
        destination.Create(WIDTH, HEIGHT, 16);
        // SDL and pixman are wrapped around the engine frame's own pixels, so all the libraries
        // draw into the same memory. The destination frame must therefore keep its buffer for as
        // long as they are used.
        sdlDestination = SDL_CreateRGBSurfaceWithFormatFrom(destination.GetPixels(), WIDTH, HEIGHT, 16, WIDTH * 2,
                                                            SDL_PIXELFORMAT_RGB565);
        // Pixman takes the stride in bytes and needs a multiple of four; 800 pixels of two bytes
        // give 1600.
        pixmanDestination = pixman_image_create_bits(PIXMAN_r5g6b5, WIDTH, HEIGHT,
                                                     reinterpret_cast<uint32_t*>(destination.GetPixels()), WIDTH * 2);
        // 0x8080 of 0xFFFF equals 128 of 255, about 0.502, the nearest eight-bit step above one
        // half.
        const pixman_color_t half{0, 0, 0, 0x8080};
        halfMask = pixman_image_create_solid_fill(&half);
        for (int32_t kind = 0; kind < SYNTHETIC_SPRITES; kind++)
            sprites.push_back(new Sprite(kind));
        for (const ContentSprite& content : CONTENT_SPRITES)
            sprites.push_back(new Sprite(content));
    }
};

Scene& GetScene()
{
    // Built on the first call, which Run makes before its timed loop, so loading and encoding do
    // not count in the results.
    static Scene s_Scene;
    return s_Scene;
}

// Seeded positions; clipped ones lie half off the left edge or a third
// off the bottom.
std::vector<std::pair<int32_t, int32_t>> Positions(const Picture& p, bool clipped)
{
    // The fixed seed gives every library the same positions for a given sprite.
    std::mt19937 random(7);
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (int32_t i = 0; i < POSITIONS; i++)
    {
        // Even entries hang off the left edge and odd ones off the bottom, 128 of each. For the 40
        // x 22 brick that means x = -20, or y = 600 - 14 = 586, which leaves 14 of its 22 rows in
        // view.
        if (clipped && i % 2 == 0)
            positions.push_back(
                {-p.width / 2, static_cast<int32_t>(random() % static_cast<uint32_t>(HEIGHT - p.height))});
        else if (clipped)
            positions.push_back(
                {static_cast<int32_t>(random() % static_cast<uint32_t>(WIDTH - p.width)), HEIGHT - 2 * p.height / 3});
        else
            positions.push_back({static_cast<int32_t>(random() % static_cast<uint32_t>(WIDTH - p.width)),
                                 static_cast<int32_t>(random() % static_cast<uint32_t>(HEIGHT - p.height))});
    }
    return positions;
}

template <typename Draw>
void Run(benchmark::State& state, Draw draw)
{
    Scene& scene = GetScene();
    // The first argument picks the sprite and the second tells whether it is clipped, in the order
    // in which Arguments passes them.
    Sprite& sprite = *scene.sprites[static_cast<size_t>(state.range(0))];
    const auto positions = Positions(sprite.picture, state.range(1) != 0);
    state.SetLabel(sprite.name);
    for (auto _ : state)
    {
        for (const auto& [x, y] : positions)
            draw(scene, sprite, x, y);
        // Makes the compiler treat the drawn pixels as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    // Counts the whole sprite area, including transparent pixels and parts outside the frame.
    // Clipped results therefore look faster per pixel and should be compared only with other
    // clipped ones.
    state.SetItemsProcessed(state.iterations() * POSITIONS * sprite.picture.width * sprite.picture.height);
}

void Arguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"sprite", "clipped"});
    // Two variants for each of the 15 sprites, so 30 results per benchmark.
    for (int64_t sprite = 0; sprite < SPRITES; sprite++)
        for (int64_t clipped = 0; clipped < 2; clipped++)
            b->Args({sprite, clipped});
}

// The opacity is set once, as a game sets it when it changes; SDL and
// pixman have nothing to set per draw either.
void RunOurs(benchmark::State& state, CBlitType& blitType, float opacity)
{
    // Blit types are static and keep their opacity between benchmarks. Normal(true) serves both
    // the full and the half opacity runs, so each run has to set its own value first.
    blitType.SetOpacity(opacity);
    Run(state, [&blitType](Scene& s, Sprite& sp, int32_t x, int32_t y) {
        s.destination.BlitAt(sp.frame, x, y, &blitType);
    });
}

CBlitNormal& Normal(bool fourLane)
{
    // Made once and shared, which keeps their construction out of the drawing loop.
    static CBlitNormal s_Plain(false), s_FourLane(true);
    return fourLane ? s_FourLane : s_Plain;
}

void Sprite_NormalPlain(benchmark::State& state)
{
    RunOurs(state, Normal(false), 1.0f);
}
BENCHMARK(Sprite_NormalPlain)->Apply(Arguments);

void Sprite_NormalFourLane(benchmark::State& state)
{
    RunOurs(state, Normal(true), 1.0f);
}
BENCHMARK(Sprite_NormalFourLane)->Apply(Arguments);

// "Normal"'s four-lane routine through the reference rows.
class CBlitFourLaneReference : public CBlitType
{
public:
    CBlitFourLaneReference() { AddEntry(16, 4, 16, 0, BlitNormalRle16AlphaTo16FourLaneReference); }
};

void Sprite_NormalFourLaneReference(benchmark::State& state)
{
    static CBlitFourLaneReference s_Reference;
    RunOurs(state, s_Reference, 1.0f);
}
BENCHMARK(Sprite_NormalFourLaneReference)->Apply(Arguments);

void Sprite_TransparentMask(benchmark::State& state)
{
    static CBlitTransparentMask s_Mask(true);
    RunOurs(state, s_Mask, 1.0f);
}
BENCHMARK(Sprite_TransparentMask)->Apply(Arguments);

void Sprite_SdlColorKeyRle(benchmark::State& state)
{
    Run(state, [](Scene& s, Sprite& sp, int32_t x, int32_t y) {
        // Made anew for each draw because SDL_BlitSurface writes the clipped rectangle back into
        // it. Its width and height are ignored on input.
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(sp.sdlKeyed, nullptr, s.sdlDestination, &at);
    });
}
BENCHMARK(Sprite_SdlColorKeyRle)->Apply(Arguments);

void Sprite_SdlAlphaRle(benchmark::State& state)
{
    Run(state, [](Scene& s, Sprite& sp, int32_t x, int32_t y) {
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(sp.sdlArgb, nullptr, s.sdlDestination, &at);
    });
}
BENCHMARK(Sprite_SdlAlphaRle)->Apply(Arguments);

void Sprite_PixmanOver(benchmark::State& state)
{
    Run(state, [](Scene& s, Sprite& sp, int32_t x, int32_t y) {
        // Pixman clips to the destination itself, so the negative x of a clipped sprite can be
        // passed as it is.
        pixman_image_composite32(PIXMAN_OP_OVER, sp.pixman, nullptr, s.pixmanDestination, 0, 0, 0, 0, x, y,
                                 sp.picture.width, sp.picture.height);
    });
}
BENCHMARK(Sprite_PixmanOver)->Apply(Arguments);

void Sprite_NormalHalfOpacityFourLane(benchmark::State& state)
{
    RunOurs(state, Normal(true), 0.5f);
}
BENCHMARK(Sprite_NormalHalfOpacityFourLane)->Apply(Arguments);

void Sprite_NormalHalfOpacityFourLaneReference(benchmark::State& state)
{
    static CBlitFourLaneReference s_Reference;
    RunOurs(state, s_Reference, 0.5f);
}
BENCHMARK(Sprite_NormalHalfOpacityFourLaneReference)->Apply(Arguments);

void Sprite_PixmanOverHalfMask(benchmark::State& state)
{
    Run(state, [](Scene& s, Sprite& sp, int32_t x, int32_t y) {
        // The solid mask has no edges, so one image serves sprites of any size. It scales the
        // source by about one half, the counterpart of opacity 0.5 above.
        pixman_image_composite32(PIXMAN_OP_OVER, sp.pixman, s.halfMask, s.pixmanDestination, 0, 0, 0, 0, x, y,
                                 sp.picture.width, sp.picture.height);
    });
}
BENCHMARK(Sprite_PixmanOverHalfMask)->Apply(Arguments);

// ---- single kernel rows, per run length

constexpr int32_t RUNS = 1024;

// RUNS runs of n pixels through one routine of a row, over seeded pixels.
template <typename Call>
void RunKernel(benchmark::State& state, Call call)
{
    const uint32_t n = static_cast<uint32_t>(state.range(0));
    std::mt19937 random(3);
    // Each run has a slot of 64 pixels, so a run of up to 63 never touches the next one, and the
    // slots stay at the same places whatever the length.
    std::vector<uint16_t> destination(64 * RUNS), source(64 * RUNS);
    std::vector<uint8_t> alpha(64 * RUNS);
    for (size_t i = 0; i < destination.size(); i++)
    {
        destination[i] = static_cast<uint16_t>(random());
        source[i] = static_cast<uint16_t>(random());
        // The alpha bytes cover the full range, so 0 and 255 occur too, which Encoded never puts
        // in its alpha stream.
        alpha[i] = static_cast<uint8_t>(random());
    }
    for (auto _ : state)
    {
        // The destination is not restored between passes, so blending rows work on their own
        // earlier results.
        for (int32_t r = 0; r < RUNS; r++)
            call(reinterpret_cast<uint8_t*>(destination.data() + 64 * r),
                 reinterpret_cast<const uint8_t*>(source.data() + 64 * r), alpha.data() + 64 * r, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * RUNS * n);
}

void RunLengths(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"n"});
    // 63 is the longest pixel run that Encoded writes in one code; 1 shows the cost of the call
    // itself most clearly.
    for (int64_t n : {1, 4, 16, 63})
        b->Arg(n);
}

void Kernel_Row10Copy(benchmark::State& state)
{
    // The table is indexed by row and then by run length, so n both selects the routine and is
    // passed to it.
    RunKernel(state,
              [](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) { RunKernelTable[10][n].copy(d, s, n); });
}
BENCHMARK(Kernel_Row10Copy)->Apply(RunLengths);

void Kernel_Memcpy(benchmark::State& state)
{
    // The rows count pixels but memcpy counts bytes, hence 2 * n.
    RunKernel(state, [](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) { std::memcpy(d, s, 2 * n); });
}
BENCHMARK(Kernel_Memcpy)->Apply(RunLengths);

void Kernel_Row11Fill(benchmark::State& state)
{
    // Fills with one fixed colour, full red in RGB565, and leaves the source and alpha buffers
    // unused.
    RunKernel(state,
              [](uint8_t* d, const uint8_t*, const uint8_t*, uint32_t n) { RunKernelTable[11][n].fill(d, 0xF800, n); });
}
BENCHMARK(Kernel_Row11Fill)->Apply(RunLengths);

void Kernel_Row12Plain(benchmark::State& state)
{
    RunKernel(state, [](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) {
        RunKernelTable[12][n].copyAlpha(d, s, a, n);
    });
}
BENCHMARK(Kernel_Row12Plain)->Apply(RunLengths);

void Kernel_Row18Fast(benchmark::State& state)
{
    RunKernel(state, [](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) {
        RunKernelTable[18][n].copyAlpha(d, s, a, n);
    });
}
BENCHMARK(Kernel_Row18Fast)->Apply(RunLengths);

void Kernel_Row18Reference(benchmark::State& state)
{
    // The reference table has its own numbering: its entry 0 is the one set beside row 18 of the
    // main table.
    RunKernel(state, [](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) {
        RunKernelFourLaneReference[0][n].copyAlpha(d, s, a, n);
    });
}
BENCHMARK(Kernel_Row18Reference)->Apply(RunLengths);

void Kernel_Row13Plain(benchmark::State& state)
{
    RunKernel(state, [](uint8_t* d, const uint8_t*, const uint8_t*, uint32_t n) {
        RunKernelTable[13][n].fillAlpha(d, 0xF800, 100, n);
    });
}
BENCHMARK(Kernel_Row13Plain)->Apply(RunLengths);

void Kernel_Row19Fast(benchmark::State& state)
{
    // Uses the same colour and alpha as the row 13 benchmark, so the two differ only in the
    // routine called.
    RunKernel(state, [](uint8_t* d, const uint8_t*, const uint8_t*, uint32_t n) {
        RunKernelTable[19][n].fillAlpha(d, 0xF800, 100, n);
    });
}
BENCHMARK(Kernel_Row19Fast)->Apply(RunLengths);

} // namespace
