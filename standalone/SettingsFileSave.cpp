#include "SettingsFileSave.h"

#include "FileKinds.h"
#include "OpenedFile.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** The file's content, element for element as PropertiesFile writes it: a value that parses as
    XML is kept as a child element, any other as its "val" attribute. */
juce::String documentOf(juce::PropertiesFile& props)
{
    juce::XmlElement doc("PROPERTIES");
    const auto& values = props.getAllProperties();
    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement("VALUE");
        e->setAttribute("name", values.getAllKeys()[i]);
        if (auto child = juce::parseXML(values.getAllValues()[i]))
            e->addChildElement(child.release());
        else
            e->setAttribute("val", values.getAllValues()[i]);
    }
    return doc.toString();
}

/** A hidden name beside `file` that nothing holds now, named as JUCE's TemporaryFile names it. */
juce::File temporaryNameBeside(const juce::File& file)
{
    const auto random = juce::String::toHexString(juce::Random::getSystemRandom().nextInt());
    const auto name = "." + file.getFileNameWithoutExtension() + "_temp" + random;
    return file.getParentDirectory().getNonexistentChildFile(name, file.getFileExtension(), false);
}

/** Gives the new file the old one's mode and, where this process may, its owner: the settings
    hold the paths of the files last opened, and a file its user made private stays private. */
void keepModeAndOwner(const juce::File& old, const OpenedFile& made)
{
    struct stat st {};
    if (::stat(old.getFullPathName().toRawUTF8(), &st) != 0 || ! S_ISREG(st.st_mode))
        return;
    [[maybe_unused]] const auto owned = ::fchown(made.getDescriptor(), st.st_uid, st.st_gid);
    ::fchmod(made.getDescriptor(), st.st_mode & 07777);
}

/** Writes `bytes` to a new file `temporary`, all of it on the disk, and renames it to `file`.
    Created exclusively: a name taken in the meantime (a pipe, a link) fails the save rather than
    being written into. */
bool replaceWith(const juce::File& file, const juce::File& temporary, const juce::MemoryBlock& bytes)
{
    OpenedFile out(temporary, OpenedFile::Access::createNew);
    if (! out.isOpen())
        return false;
    keepModeAndOwner(file, out);
    if (out.writeAt(0, bytes.getData(), bytes.getSize()) && out.sync()
        && std::rename(temporary.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return true;
    ::unlink(temporary.getFullPathName().toRawUTF8()); // ours: this open created it
    return false;
}
} // namespace

namespace SettingsFileSave
{
bool save(juce::PropertiesFile& props, const juce::File& named)
{
    // rename(2) replaces the name itself: over a link it would put a plain file in the link's
    // place. So a link that leads to a regular file is saved through to that file, and one that
    // leads nowhere is not saved to at all. A folder, a pipe, a socket or a device is never
    // replaced either.
    if (named == juce::File() || (FileKinds::isLink(named) && ! named.exists()))
        return false;
    const auto file = FileKinds::standsFor(named);
    if ((file.exists() && ! FileKinds::isRegularFile(file)) || ! file.getParentDirectory().createDirectory())
        return false;
    const auto text = documentOf(props);
    const juce::MemoryBlock bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (! replaceWith(file, temporaryNameBeside(file), bytes))
        return false;
    props.setNeedsToBeSaved(false);
    return true;
}
} // namespace SettingsFileSave
