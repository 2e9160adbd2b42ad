/*
 * Loads each tutorial page after index 0 inside the catcher and reports a missing picture and a
 * missing text separately, so one page can bring two problems.
 */
#include "content/lint/lint_tutorials.h"

#include <string>

#include "content/lint/lint_fatal_catcher.h"
#include "content/lint/lint_libraries.h"
#include "content/lint/lint_report.h"
#include "game/playfield/round/tutorial.h"

void LintTutorialPages(CLintFatalCatcher& catcher, CLintReport& report)
{
    CResourceLibrary<CTutorial>& pages = GetTutorialLibrary();
    for (uint32_t i = 1; i < pages.GetCount(); i++)
    {
        const std::string file = GetLintItemFile(pages, i);
        const std::string item = GetLintItemName(pages, i);
        CTutorial* page = nullptr;
        // The page stays null unless the lambda sets it, so both a failed run and an absent object
        // skip the checks below.
        if (!catcher.Run(report, file, item, [&] { page = pages.GetItemObject(i); }) || page == nullptr)
            continue;
        if (page->m_Art == 0)
            report.Add(file, item, "the page has no picture");
        if (page->m_Text.m_Source.IsEmpty())
            report.Add(file, item, "the page has no text");
    }
}
