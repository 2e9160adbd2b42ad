#pragma once

#include <string>

#include <gtest/gtest.h>

// What a person editing a generated round file by hand may leave in it:
// a key the program does not know, a note (a line without "="), and a
// value the program cannot read. Each is a whole line of the edited file.
inline const char* const kHandEditedRoundLines[] = {"Designer Wish=a wider gap", "remember to shift the bottom row",
                                                    "Disallow All Level Breakers=never"};

// The round's bytes with those three lines in them (the value replacing
// the round's own "Disallow All Level Breakers=0").
inline std::string WithHandEdits(std::string round)
{
    const size_t author = round.find("\tAuthor=\r\n");
    EXPECT_NE(author, std::string::npos) << round;
    const size_t breakers = round.find("\tDisallow All Level Breakers=0\r\n");
    EXPECT_NE(breakers, std::string::npos) << round;
    if (author == std::string::npos || breakers == std::string::npos)
        return round;
    round.replace(breakers, 31, std::string("\t") + kHandEditedRoundLines[2] + "\r\n");
    round.insert(author + 10,
                 std::string("\t") + kHandEditedRoundLines[0] + "\r\n" + kHandEditedRoundLines[1] + "\r\n");
    return round;
}
