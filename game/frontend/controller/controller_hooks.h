#pragma once

// Fills the playfield's hooks with the controller's answers; removing
// puts the harmless defaults back.
void InstallControllerHooks();
void RemoveControllerHooks();
