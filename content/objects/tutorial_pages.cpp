/*
 * Turns one table of pages into tutorial content: each row of kPages yields a small drawn picture
 * and a text object that points to that picture by name. An empty page, the page window's options
 * and two synthesized sounds are made beside them. Every Make function writes into the
 * CContentTree it is given and is tied to a path by a static registration at the end. The
 * functions share only constants, and none reads back what another wrote; what holds the parts
 * together is names spelled alike.
 */
#include <string>
#include <vector>

#include "content/audio/sound_item.h"
#include "content/audio/synth.h"
#include "content/content_items.h"
#include "content/images/picture.h"
#include "content/images/sequence_item.h"
#include "content/objects/object_item.h"

// The tutorial: the pages the game asks for by name or through its style
// sheets, power-ups and scripts (the first round's "Launch"), each a
// picture "Tutorial/<page>" and a text; item 0 of "Tutorial", where a page
// index of 0 means no page; the display options and the page window's two
// sounds.

namespace {

// Every position in the drawing functions below is a plain pixel number chosen for a picture of
// 200 by 90, so changing the size means placing the scene anew.
constexpr int kArtWidth = 200;
constexpr int kArtHeight = 90;

const CPictureColor kNight{12, 18, 40};
const CPictureColor kDusk{30, 44, 90};
const CPictureColor kBall{235, 240, 255};
const CPictureColor kHull{90, 120, 150};
const CPictureColor kCanopy{120, 230, 255};

// What a page shows: the scene's one subject beside the ship and a ball.
enum class ESubject
{
    Brick,
    BrokenBrick,
    Portal,
    Capsule,
    Ring,
    Starfish,
    ArrowUp,
    ArrowDown
};

struct CTutorialPage
{
    // Used three times: in the picture's name, in the Art line that refers to it and in the text
    // file's name. It must therefore be unique in the table and fit for a file name.
    const char* name;
    ESubject subject;
    CPictureColor light;
    // Backs or edges the bricks, portal, capsule and ring; the starfish and the arrows are drawn
    // in light alone.
    CPictureColor dark;
    // Must hold no line break, because PageText writes it as a single Text= line. Braced names
    // such as {Shoot} go through unchanged.
    const char* text;
};

// Texts split over several literals keep a space at the end of each piece, or words would run
// together. Figures in them, such as the 25th hit on steel, are plain words here and do not follow
// the game's rules by themselves.
const CTutorialPage kPages[] = {
    {"Launch", ESubject::ArrowUp, {150, 220, 255}, {40, 90, 170},
     "Your ball waits on the ship. {Shoot} launches it; move the mouse to steer the ship. {Timeout} or Escape "
     "pauses the game and opens the pause menu."},
    {"Blue Destroyed", ESubject::BrokenBrick, {120, 170, 255}, {30, 60, 170},
     "You broke a blue brick. A round ends when every brick it waits for is gone, so keep the ball in play until "
     "the last one breaks."},
    {"Steel Hit", ESubject::Brick, {215, 220, 230}, {90, 95, 110},
     "Steel takes a beating: it shrugs off 24 hits and gives way at the 25th. Aim for the other bricks first."},
    {"Three Hits Hit", ESubject::BrokenBrick, {230, 150, 230}, {110, 30, 110},
     "This brick cracks a little with each hit and breaks at the third. A small ball only does half the damage."},
    {"Teleporter Hit", ESubject::Portal, {120, 240, 200}, {20, 110, 90},
     "A ball that enters a teleporter comes out of its partner somewhere else in the round, still moving the same "
     "way."},
    {"Power-Up Destroyed", ESubject::BrokenBrick, {255, 210, 90}, {150, 100, 10},
     "That brick dropped a power-up capsule. Catch it with your ship before it falls past you."},
    {"Rings", ESubject::Ring, {255, 220, 90}, {170, 120, 20},
     "Fly the ball through the rings. Five in one round pay a bonus, and every 25 you collect buy you a spare "
     "ball."},
    {"Power-Up Caught", ESubject::Capsule, {130, 240, 130}, {20, 120, 40},
     "You caught a power-up. Some help you, some make life harder: watch the capsule's colour before you reach "
     "for the next one."},
    {"Starfish", ESubject::Starfish, {255, 150, 110}, {170, 60, 40},
     "A starfish clings to your ball. Carry it to the starfish goal to set it free and earn a reward."},
    {"Suggest Harder Setting", ESubject::ArrowUp, {140, 240, 140}, {30, 130, 50},
     "You are clearing rounds with ease. Try a harder difficulty next game for more points and more of a "
     "challenge."},
    {"Suggest Easier Setting", ESubject::ArrowDown, {250, 170, 110}, {160, 70, 30},
     "This round is putting up a fight. An easier difficulty next game slows the balls and gives you more "
     "spares."},
    {"Editor", ESubject::Brick, {200, 205, 215}, {80, 85, 100},
     "Left button: click a brick to select it, drag to move it (Shift moves it without snapping), drag over "
     "space for a band; Ctrl adds and removes. Right button places a brick of the palette's style or "
     "restyles one; the middle button picks a brick's style; the wheel steps the selection's style. Arrows "
     "nudge by a pixel, Enter opens properties, Insert places, Delete removes. F7 test-plays with markers, "
     "F6 without; Escape leaves the editor."},
    {"Editor Cannot Modify", ESubject::Brick, {250, 120, 110}, {150, 30, 30},
     "This round comes with the game and cannot be changed. Make a round set of your own with File > "
     "Select/Create Round Set, copy the bricks into one of its rounds (a band over them, Ctrl+C, then Ctrl+V "
     "there) and edit the copy instead."},
};

void DrawShip(CPicture& art, double x, double y)
{
    // Six corners as x, y pairs, 60 pixels wide and 13 high around the given point. With x = 60
    // and y = 76 the hull covers 30 to 90 across and 72 to 85 down, inside the picture.
    art.FillPolygon({x - 30.0, y + 4.0, x - 26.0, y - 4.0, x + 26.0, y - 4.0, x + 30.0, y + 4.0, x + 22.0, y + 9.0,
                     x - 22.0, y + 9.0},
                    kHull);
    art.FillEllipse(x, y - 2.0, 6.0, 3.5, kCanopy);
}

void DrawSubject(CPicture& art, const CTutorialPage& page)
{
    // The subject's centre, to the right of the ship and the ball so that the shapes stay apart:
    // the widest, the brick, starts at 130 - 24 = 106, while the hull ends at 90.
    const double cx = 130.0;
    const double cy = 32.0;
    switch (page.subject)
    {
    case ESubject::Brick:
    case ESubject::BrokenBrick:
        art.FillRect(cx - 24.0, cy - 12.0, cx + 24.0, cy + 12.0, page.dark);
        // The light face leaves 3 pixels of dark at the left, right and top but 5 at the bottom,
        // which gives the brick a shaded lower edge.
        art.FillRect(cx - 21.0, cy - 9.0, cx + 21.0, cy + 7.0, page.light);
        // The crack is a zigzag 4 pixels wide from the top edge to the bottom one, in the night
        // colour, so it looks like a gap. It has to come after both rectangles.
        if (page.subject == ESubject::BrokenBrick)
            art.FillPolygon({cx - 6.0, cy - 12.0, cx + 2.0, cy - 1.0, cx - 3.0, cy + 2.0, cx + 5.0, cy + 12.0,
                             cx + 1.0, cy + 12.0, cx - 7.0, cy + 2.0, cx - 2.0, cy - 1.0, cx - 10.0, cy - 12.0},
                            kNight);
        break;
    case ESubject::Portal:
        art.FillRing(cx, cy, 20.0, 12.0, page.dark);
        art.FillRing(cx, cy, 16.0, 13.0, page.light);
        break;
    case ESubject::Capsule:
        art.FillEllipse(cx, cy, 18.0, 9.0, page.dark);
        art.FillEllipse(cx, cy - 2.0, 14.0, 5.0, page.light);
        break;
    case ESubject::Ring:
        art.FillRing(cx, cy, 16.0, 10.0, page.dark);
        art.FillRing(cx - 1.0, cy - 1.0, 14.0, 11.0, page.light);
        break;
    case ESubject::Starfish:
        art.FillPolygon({cx, cy - 18.0, cx + 5.0, cy - 5.0, cx + 18.0, cy - 4.0, cx + 8.0, cy + 4.0, cx + 12.0,
                         cy + 17.0, cx, cy + 9.0, cx - 12.0, cy + 17.0, cx - 8.0, cy + 4.0, cx - 18.0, cy - 4.0,
                         cx - 5.0, cy - 5.0},
                        page.light);
        break;
    case ESubject::ArrowUp:
    case ESubject::ArrowDown:
    {
        // y grows downwards, so -18 points up. For ArrowUp the tip is at 32 - 18 = 14 and the
        // shaft ends at 32 + 18 = 50; for ArrowDown the two ends change places.
        const double tip = page.subject == ESubject::ArrowUp ? -18.0 : 18.0;
        art.FillPolygon({cx, cy + tip, cx + 16.0, cy, cx + 6.0, cy, cx + 6.0, cy - tip, cx - 6.0, cy - tip,
                         cx - 6.0, cy, cx - 16.0, cy},
                        page.light);
        break;
    }
    }
}

// The scene of one page: night sky, the subject, a ball on its way and the
// ship below, as the player meets them in a round.
CPicture DrawPageArt(const CTutorialPage& page)
{
    CPicture art(kArtWidth, kArtHeight);
    // Has to come first, since it paints the whole picture.
    art.FillVerticalGradient(kNight, kDusk);
    DrawSubject(art, page);
    art.FillEllipse(82.0, 52.0, 6.0, 6.0, kBall);
    DrawShip(art, 60.0, 76.0);
    return art;
}

std::string PageText(const CTutorialPage& page)
{
    return std::string("CTutorial\n{\n\tArt=Tutorial/") + page.name + "\n\tText=" + page.text + "\n}\n";
}

// Writes a page with neither Art nor Text. The '!' in its registered name comes before letters and
// digits in ASCII, so in plain name order it stands ahead of the real pages.
void MakeNoPage(CContentTree& tree, const char* item)
{
    AddObjectFile(tree, item, "CTutorial\n{\n}\n", item);
}

void MakePageArt(CContentTree& tree, const char* item)
{
    // One call draws the art of all pages, each as a sequence of a single frame.
    for (const CTutorialPage& page : kPages)
        AddSequence(tree, std::string("Tutorial/") + page.name, {DrawPageArt(page)},
                    "CSequence\n{\n\tCenter Hot Spot=1\n}\n", item);
}

void MakePages(CContentTree& tree, const char* item)
{
    for (const CTutorialPage& page : kPages)
        AddObjectFile(tree, std::string("Resources/") + page.name + ".Tutorial.txt", PageText(page).c_str(), item);
}

void MakeDisplayOptions(CContentTree& tree, const char* item)
{
    // The two sound names must match those in MakeSounds, which puts them under Sounds/.
    AddObjectFile(tree, item,
                  "CTutorialDisplayOptions\n{\n\tJWindow Skin Theme=Vantrell\n\tOpen Sound=Tutorial Open.wav\n"
                  "\tClose Sound=Tutorial Close.wav\n}\n",
                  item);
}

// Two soft rising notes when a page opens, the same falling when it goes.
void MakeSounds(CContentTree& tree, const char* item)
{
    CSynth open(0.3);
    open.AddTone(0.0, 0.15, 523.0, 523.0, 0.3, EWaveShape::Sine, {0.01, 2});
    // Starts at 0.12, before the first note ends at 0.15, so the two overlap slightly, and ends at
    // 0.12 + 0.18 = 0.3, the length given to the synth.
    open.AddTone(0.12, 0.18, 784.0, 784.0, 0.3, EWaveShape::Sine, {0.01, 2});
    AddSynthesizedSound(tree, "Sounds/Tutorial Open.wav", open, item);
    CSynth close(0.3);
    close.AddTone(0.0, 0.15, 784.0, 784.0, 0.3, EWaveShape::Sine, {0.01, 2});
    close.AddTone(0.12, 0.18, 523.0, 523.0, 0.3, EWaveShape::Sine, {0.01, 2});
    AddSynthesizedSound(tree, "Sounds/Tutorial Close.wav", close, item);
}

CContentItemRegistration s_NoTutorial("Resources/!None.Tutorial.txt", MakeNoPage, CONTENT_OBJECTS);
// This path and the next name only the Blue Destroyed page, yet their functions write every page;
// renaming that row means changing both paths.
CContentItemRegistration s_PageArt("Resources/Tutorial/-Blue Destroyed/Properties.txt", MakePageArt);
CContentItemRegistration s_Pages("Resources/Blue Destroyed.Tutorial.txt", MakePages, CONTENT_OBJECTS);
CContentItemRegistration s_TutorialSounds("Sounds/Tutorial Open.wav", MakeSounds);
CContentItemRegistration s_TutorialOptions("Resources/Tutorial Display Options.Object.txt", MakeDisplayOptions,
                                   CONTENT_OBJECTS_OF_STYLES);

} // namespace
