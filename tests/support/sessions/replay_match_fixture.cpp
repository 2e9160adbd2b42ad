#include "tests/support/sessions/replay_match_fixture.h"

#include <fstream>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/localization/version_text.h"
#include "engine/core/settings/settings.h"
#include "engine/object/object_files.h"
#include "game/playfield/effects/particle_generator.h"
#include "tests/support/playfield/ball_fixtures.h"

namespace {

// Four Normal bricks in a row of the round grid (a brick's stored position
// is its cell's centre less (34, 23)). Without a name: the round's name
// stands over the playfield as it starts, drawn above what a demo records.
std::string FourBricksRound()
{
    std::string text =
        "Round=CBrickLayout\n{\nBackground Type=Backgrounds/Arena\nDisallow Automatic Power-Ups=1\nBricks=Array\n{\n";
    for (int column = 5; column < 9; column++)
    {
        text += "Brick=CBrickNormal\n{\nName=Brick#" + std::to_string(100 + column) +
                "\nBrick Position=" + std::to_string(column * 40 - 3) + "," + std::to_string(4 * 24 + 17) +
                "\nStyle Sheet=Common/Blue\n}\n";
    }
    return text + "}\n}\n";
}

} // namespace

void WriteReplayMatchFixture(const std::string& folder)
{
    for (const char* name : kBallBurstGenerators)
    {
        std::unique_ptr<CParticleGeneratorInfo> burst(MakePicturelessBurst());
        const std::string path = folder + "Data/Resources/" + name + ".PGen";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(SaveObjectToFile(burst.get(), path.c_str(), 0)) << path;
    }

    CString product;
    GetProductName(product);
    WriteSettingInt((folder + product.GetText() + ".CFG").c_str(), "Options", "Background Detail Level", 1);

    std::string set = "CRoundSetUserMade\n{\nRound List=Array\n{\n";
    for (int round = 1; round <= kReplayMatchRounds; round++)
        set += FourBricksRound();
    set += "}\n}\n";
    // As a person writes it by hand: read, it names the libraries' items,
    // which only the started program holds.
    std::filesystem::create_directories(folder + "Rounds");
    std::ofstream(folder + "Rounds/" + kReplayMatchSet + ".VantrellZK", std::ios::binary) << set;
}
