#pragma once

#include <string>

// The person's home folder, with no trailing "/": $HOME when it holds an
// absolute path, else the one their password entry names (a session
// started without HOME: a service, a cron job, "env -i"); empty when
// neither does. Never the folder the program was started from, which
// would scatter their files wherever it was started.
std::string FindHomeFolder();

// When HOME is set to what is no absolute folder ("home", "~/me"), the
// words that tell the person it was set aside and which home is used in
// its place; empty otherwise. Without them every folder the game names
// would lie in a home they never chose.
std::string DescribeHomeSetAside();
