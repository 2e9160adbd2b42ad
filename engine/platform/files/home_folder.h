#pragma once

#include <string>

// The person's home folder, with no trailing "/": $HOME when it holds an
// absolute path, else the one their password entry names (a session
// started without HOME: a service, a cron job, "env -i"); empty when
// neither does. Never the folder the program was started from, which
// would scatter their files wherever it was started.
std::string FindHomeFolder();

// HOME when it is set to what is no absolute folder ("home", "~/me"), which
// is set aside for the home the password entry names; empty otherwise. The
// person is told as the program starts, with the home used in its place
// (FindHomeFolder): without that, every folder the game names would lie in
// a home they never chose.
std::string HomeSetAside();
