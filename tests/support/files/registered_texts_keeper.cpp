/*
 * Copies all registered texts on construction and writes them back by index on destruction, so
 * entries must not be added, removed or reordered in between.
 */
#include "tests/support/files/registered_texts_keeper.h"

#include "engine/core/localization/localized_string.h"

RegisteredTextsKeeper::RegisteredTextsKeeper()
{
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        m_Originals.push_back(*registry[i].pText);
}

RegisteredTextsKeeper::~RegisteredTextsKeeper()
{
    LocalizedStringRegistry& registry = GetLocalizedStringRegistry();
    for (uint32_t i = 0; i < registry.GetCount(); i++)
        *registry[i].pText = m_Originals[i];
}
