#pragma once

#include "engine/app/sound/sound_reader.h"

// Decodes Ogg Vorbis through vorbisfile over the engine's own file, so a
// track may lie in an archive. The decoder state lives in a pooled block.
class CVorbisReader : public CSoundReader
{
public:
    CVorbisReader();
    ~CVorbisReader() override;

    bool Open(CFile* file) override;
    // A damaged stream answers what it decoded before the damage: holes and
    // broken links are skipped, but not for ever.
    uint32_t Read(void* destination, uint32_t bytes) override;
    uint32_t Tell() override;
    void Seek(uint32_t position) override;

    // What the decoder reads: the file up to the end of its last whole
    // page, so that a tail of zeros or junk is never searched or decoded.
    struct Source
    {
        CFile* file;
        uint32_t end;
    };

private:
    void Clear();

    Source m_Source;
    void* m_pState;
    bool m_Opened;
    bool m_Reading;
};
