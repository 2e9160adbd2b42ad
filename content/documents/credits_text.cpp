/*
 * Turns a fixed table of lines into the bytes of one text file and adds it to the tree. The marks
 * inside the lines are not interpreted here: they pass through as ordinary characters, so a
 * misspelt frame name goes unnoticed while the file is made.
 */
#include <string>
#include <vector>

#include "content/content_items.h"
#include "content/content_tree.h"

// "Credits.txt", the roll of the options menu's credits window, as a
// UTF-16 file with its byte-order mark (the reader takes 8-bit files too;
// this one shows the wide form works). Headings start with "_" or "+", a
// "~" splits a line into two columns meeting at the centre, "FRAME:" lines
// show pictures of "Frames", "//" lines are comments. It is a loose file
// read when the window opens, so nothing preloads it.
namespace {

// Each entry becomes one line of the file, including the "//" ones, so long notices are broken by
// hand. The loop takes its length from the array, and a new line needs no count changed.
const char* const kCreditsLines[] = {
    "// The credits roll: one line of text or picture a line.",
    "FRAME:CompanyLogo",
    "",
    "_Vantrell",
    "",
    "// Roles, in two columns meeting at the centre.",
    "+Made By",
    "Game Design ~ The Vantrell Team",
    "Programming ~ The Vantrell Team",
    "Rounds ~ The Vantrell Team",
    "Pictures ~ Drawn by our content generator",
    "Sounds and Music ~ Synthesised by our content generator",
    "Testing ~ Our scripted runs",
    "",
    "FRAME:Credits/Cast",
    "",
    "+The Cast",
    "The Ship ~ Itself",
    "The Balls ~ Themselves",
    "The Bricks ~ Every kind of them",
    "",
    "// What the game is built on, with the notices their licences ask for.",
    "_Built With",
    "",
    "SDL 2: windows, input and sound output",
    "zlib: compressed files and archives",
    "Ogg Vorbis: the music",
    "Copyright (C) 2002-2020 Xiph.org Foundation",
    "Redistribution and use in source and binary forms, with or without",
    "modification, are permitted provided that the following conditions are met:",
    "Redistributions of source code must retain the above copyright notice,",
    "this list of conditions and the following disclaimer.",
    "Redistributions in binary form must reproduce the above copyright notice,",
    "this list of conditions and the following disclaimer in the documentation",
    "and/or other materials provided with the distribution.",
    "Neither the name of the Xiph.org Foundation nor the names of its contributors",
    "may be used to endorse or promote products derived from this software",
    "without specific prior written permission.",
    "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\"",
    "AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE",
    "IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE",
    "ARE DISCLAIMED. IN NO EVENT SHALL THE FOUNDATION OR CONTRIBUTORS BE LIABLE",
    "FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL",
    "DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR",
    "SERVICES; LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER",
    "CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY,",
    "OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE",
    "OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.",
    "",
    "libjpeg-turbo: JPEG pictures and screenshots",
    "This software is based in part on the work of the Independent JPEG Group.",
    "",
    "FreeType: the letters of every text",
    "Portions of this software are copyright (C) 2022 The FreeType Project",
    "(www.freetype.org). All rights reserved.",
    "",
    "DejaVu Sans: the font the game ships with",
    "Copyright (C) 2003 by Bitstream, Inc. All Rights Reserved.",
    "Bitstream Vera is a trademark of Bitstream, Inc.",
    "Its licence ships beside it as \"!default.ttf License.txt\".",
    "",
    "+Thank You For Playing",
};

// Writes the low byte first by shifting, not by copying memory, so the file is the same whatever
// the byte order of the machine: 'A' becomes 41 00 in hexadecimal.
void AppendUnit(std::vector<uint8_t>& bytes, char16_t unit)
{
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
}

void MakeCredits(CContentTree& tree, const char* item)
{
    std::vector<uint8_t> bytes;
    // The mark must come first: it is stored as FF FE, which tells a reader that the low byte
    // leads.
    AppendUnit(bytes, u'\xFEFF');
    for (const char* line : kCreditsLines)
    {
        // Each char becomes one unit, which suits the plain ASCII of the table; a letter that
        // takes several bytes in UTF-8 would come out as several wrong characters. The step
        // through uint8_t matters where char is signed: the byte E9 would otherwise widen to FFE9
        // instead of 00E9.
        for (const char* c = line; *c != '\0'; c++)
            AppendUnit(bytes, static_cast<char16_t>(static_cast<uint8_t>(*c)));
        // The line ends are units of two bytes like the rest. The last line gets one as well, and
        // no closing zero is written.
        AppendUnit(bytes, u'\r');
        AppendUnit(bytes, u'\n');
    }
    // Item names are relative to "Data/" while the tree's paths start at the program folder, hence
    // the prefix.
    tree.Add(std::string("Data/") + item, std::move(bytes), item);
}

} // namespace

// Takes the default phase of plain files, as the text needs nothing else on disk when it is made.
static CContentItemRegistration s_Credits("Credits.txt", MakeCredits);
