#include "SettingsFileSave.h"

#include "FileKinds.h"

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

bool writeWhole(const juce::File& file, const juce::MemoryBlock& bytes)
{
    // Unbuffered: the one write answers for all of it, and a short write counts as a failure.
    juce::FileOutputStream out(file, 0);
    if (out.failedToOpen())
        return false;
    const bool written = out.write(bytes.getData(), bytes.getSize());
    out.flush(); // to the disk
    return written && out.getStatus().wasOk();
}
} // namespace

namespace SettingsFileSave
{
bool save(juce::PropertiesFile& props)
{
    // Renamed over the file a link leads to, the link stays; a folder, a pipe, a socket or a
    // device at the name is never replaced.
    const auto file = FileKinds::standsFor(props.getFile());
    if (file == juce::File() || (file.exists() && ! FileKinds::isRegularFile(file))
        || ! file.getParentDirectory().createDirectory())
        return false;
    const auto text = documentOf(props);
    const juce::MemoryBlock bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());

    juce::TemporaryFile temporary(file);
    if (! writeWhole(temporary.getFile(), bytes) || ! temporary.overwriteTargetFileWithTemporary())
        return false;
    props.setNeedsToBeSaved(false);
    return true;
}
} // namespace SettingsFileSave
