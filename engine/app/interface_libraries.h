#pragma once

class CSlideShow;

// The start-up's steps for the screen's neighbours, made by the game base
// before the sound starts.

// Arms the libraries "Frames" and "Frame Overlay Options" (folder
// "Resources"), the TrueType font list and "Fonts" ("Resources|Fonts").
void InitInterfaceLibraries();

// Shows the frame "CompanyLogo" on the slide show, with the overlay options
// of the same name when there are some; nothing without the frame.
void ShowCompanyLogo(CSlideShow* slideShow);
