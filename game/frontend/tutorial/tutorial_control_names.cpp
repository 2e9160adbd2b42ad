/*
 * Puts the current names and inputs of game controls into a tutorial page's text.
 * NameBoundControls takes the first player's controls from the running game, if there is one, and
 * DescribeControl words the replacement for each token the text contains.
 */
#include "game/frontend/tutorial/tutorial_control_names.h"

#include "engine/core/localization/localized_string.h"
#include "game/frontend/controller/game_controller.h"
#include "game/playfield/ship/player_controls.h"

namespace {

// A translation must keep both %s in this order, since the name and the inputs are passed by
// position; the text below takes the name alone.
CLocalizedString s_NamedInputs("%s (%s)", "A tutorial page's control: the action's name, then its inputs");
CLocalizedString s_NothingBound("%s (no key yet: F1 sets one)",
                                "A tutorial page's control bound to nothing: the action's name");

// The page's words for each action, which a translation keeps as they are.
struct ControlToken
{
    const char* token;
    int32_t action;
    // Where no controls exist to ask.
    const char* name;
};

const ControlToken kTokens[] = {
    {"{Shoot}", CPlayerControls::ACTION_SHOOT, "Shoot"},
    {"{Timeout}", CPlayerControls::ACTION_TIMEOUT, "Timeout"},
};

CString DescribeControl(const CPlayerControls* controls, const ControlToken& control)
{
    if (controls == nullptr)
        return CString(control.name);
    CString inputs;
    controls->DescribeBinding(control.action, inputs);
    CString text;
    // Inputs of "Space" give "Shoot (Space)", while an empty list gives "Shoot (no key yet: F1
    // sets one)".
    if (inputs.IsEmpty())
        text.Format(s_NothingBound.GetText().GetText(), controls->GetActionName(control.action).GetText());
    else
        text.Format(s_NamedInputs.GetText().GetText(), controls->GetActionName(control.action).GetText(),
                    inputs.GetText());
    return text;
}

} // namespace

CString NameBoundControls(const CString& pageText)
{
    const CGameController* controller = GetGameController();
    // The pages speak to the one player at the keyboard and mouse.
    const CPlayerControls* controls = controller != nullptr ? controller->GetPlayerControls(0) : nullptr;
    CString text(pageText);
    for (const ControlToken& control : kTokens)
    {
        // The controls are asked only about tokens the text contains. The work is done on a copy,
        // so the page's own text keeps its tokens for the next showing, when the bindings may
        // differ.
        if (text.Find(control.token) >= 0)
            text.ReplaceAll(CString(control.token), DescribeControl(controls, control));
    }
    return text;
}
