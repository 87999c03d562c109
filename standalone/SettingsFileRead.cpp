#include "SettingsFileRead.h"

#include "FileKinds.h"
#include "OpenedFile.h"

#include <cerrno>

namespace
{
/** The values of a PROPERTIES document, as JUCE's PropertiesFile reads them: a VALUE's child
    element (a value stored as XML) in one line, else its "val" attribute. */
bool parseProperties(const juce::String& text, juce::StringPairArray& values)
{
    // Parsed from text: a document read from a file would also fetch the external entities it
    // names, by name.
    juce::XmlDocument document(text);
    const auto root = document.getDocumentElementIfTagMatches("PROPERTIES");
    if (root == nullptr)
        return false;
    for (auto* e : root->getChildWithTagNameIterator("VALUE"))
    {
        const auto name = e->getStringAttribute("name");
        if (name.isEmpty())
            continue;
        const auto* child = e->getFirstChildElement();
        values.set(name, child != nullptr ? child->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                          : e->getStringAttribute("val"));
    }
    return true;
}
} // namespace

namespace SettingsFileRead
{
Result read(const juce::File& file)
{
    Result result;
    const OpenedFile opened(file, OpenedFile::Access::read);
    if (opened.outcome() == OpenedFile::Outcome::notAFile)
    {
        result.outcome = Outcome::notAFile;
        return result;
    }
    if (! opened.isOpen())
    {
        // The name itself is looked at only to say why there was nothing to open.
        const bool missing = opened.outcome() == OpenedFile::Outcome::missing;
        if ((missing || opened.error() == ELOOP) && FileKinds::isLink(file))
            result.outcome = Outcome::leadsNowhere;
        else
            result.outcome = missing ? Outcome::missing : Outcome::unreadable;
        return result;
    }
    const auto stream = opened.createInputStream();
    const bool parsed = stream != nullptr && parseProperties(stream->readEntireStreamAsString(), result.values);
    result.outcome = parsed ? Outcome::read : Outcome::unreadable;
    return result;
}
} // namespace SettingsFileRead
