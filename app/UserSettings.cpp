#include "app/UserSettings.h"

#include "files/CompleteFile.h"
#include "files/FileBytes.h"
#include "files/platform/Platform.h"
#include "translation/Messages.h"

#include <map>
#include <optional>
#include <string>

namespace
{
namespace platform = thorne::platform;

// The tags and attributes of JUCE's XML form of a PropertiesFile, which earlier versions wrote.
const char* const fileTag = "PROPERTIES";
const char* const valueTag = "VALUE";
const char* const nameAttribute = "name";
const char* const valueAttribute = "val";

#if JUCE_LINUX || JUCE_BSD
/** The freedesktop configuration folder: $XDG_CONFIG_HOME when it is an absolute path, otherwise the
    one JUCE names (~/.config). JUCE's own default for a settings file is a dot-folder in the home
    folder, which the desktops have moved away from. */
juce::File configurationFolder()
{
    const auto named = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    if (juce::File::isAbsolutePath (named))
        return juce::File (named);

    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}
#endif

/** The file's bytes, read whole; nothing when it cannot be read. */
std::optional<std::string> bytesOf (thorne::FileReader& reader)
{
    std::string bytes ((size_t) reader.getSize(), '\0');

    if (reader.read (bytes.data(), bytes.size()) != (int64_t) bytes.size())
        return std::nullopt;

    return bytes;
}

/** The settings in JUCE's XML form, each value in its own element, in one pass: JUCE's PropertySet adds
    a value by looking through every key it holds. A value that is XML is kept as a child element, as
    JUCE keeps it. */
std::optional<std::map<juce::String, juce::String>> settingsIn (const std::string& bytes)
{
    const auto document =
            juce::parseXMLIfTagMatches (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()), fileTag);

    if (document == nullptr)
        return std::nullopt;

    std::map<juce::String, juce::String> settings;

    for (auto* e : document->getChildWithTagNameIterator (valueTag))
        if (const auto name = e->getStringAttribute (nameAttribute); name.isNotEmpty())
            settings[name] = e->getFirstChildElement() != nullptr
                                     ? e->getFirstChildElement()->toString (
                                               juce::XmlElement::TextFormat().withoutHeader().singleLine())
                                     : e->getStringAttribute (valueAttribute);

    return settings;
}

/** The folder opened, made first, with the folders above it that are missing. */
platform::Handle openMakingFolder (const juce::File& folder)
{
    if (const auto opened = platform::openFolder (folder);
        opened != platform::noHandle || folder.getParentDirectory() == folder)
        return opened;

    const platform::ScopedHandle parent (openMakingFolder (folder.getParentDirectory()));
    return parent.isOpen() ? platform::openSubfolder (parent.get(), folder.getFileName().toStdString(), true)
                           : platform::noHandle;
}
} // namespace

juce::File userSettingsFile (const juce::String& applicationName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";

#if JUCE_LINUX || JUCE_BSD
    options.folderName = configurationFolder().getChildFile (applicationName).getFullPathName();
#else
    options.folderName = applicationName;
#endif

    return options.getDefaultFile();
}

UserSettings::UserSettings (const juce::File& settingsFile)
    : file (settingsFile)
{
}

UserSettings::Reading UserSettings::readFrom (const juce::File& file)
{
    std::unique_ptr<UserSettings> settings (new UserSettings (file));
    thorne::FileReader reader (file);

    if (! reader.isOpen() && reader.foundNothing())
        return { std::move (settings), {} };

    if (reader.isOpen() && reader.getSize() > largestFile)
        return { nullptr, thorne::messages::settingsTooLarge (file, largestFile) };

    const auto bytes = reader.isOpen() ? bytesOf (reader) : std::nullopt;
    const auto read = bytes ? settingsIn (*bytes) : std::nullopt;

    if (! read)
        return { nullptr, thorne::messages::settingsIgnored (file) };

    settings->getAllProperties().addMap (*read);
    return { std::move (settings), {} };
}

void UserSettings::propertyChanged()
{
    // A settings file that cannot be written loses only what the window would have remembered.
    static_cast<void> (save());
}

thorne::Outcome UserSettings::save()
{
    // In the order held; built from the end, since JUCE finds an element's last child by walking to it.
    juce::XmlElement document (fileTag);
    const auto& keys = getAllProperties().getAllKeys();
    const auto& values = getAllProperties().getAllValues();

    for (auto i = keys.size(); --i >= 0;)
    {
        auto* e = new juce::XmlElement (valueTag);
        e->setAttribute (nameAttribute, keys[i]);

        if (auto child = values[i].startsWithChar ('<') ? juce::parseXML (values[i]) : nullptr)
            e->addChildElement (child.release());
        else
            e->setAttribute (valueAttribute, values[i]);

        document.prependChildElement (e);
    }

    const auto text = document.toString().toStdString();

    // Written where a link at the name leads, so that it stays a link; a link that leads nowhere is
    // left as it is.
    const auto path = file.getFullPathName().toStdString();
    const auto resolved = platform::resolvedPathOf (path);

    if (! resolved && platform::isNameTakenAt (file))
        return thorne::Outcome::failed();

    const juce::File target (resolved ? juce::String::fromUTF8 (resolved->c_str()) : file.getFullPathName());
    const platform::ScopedHandle folder (openMakingFolder (target.getParentDirectory()));

    if (! folder.isOpen())
        return thorne::Outcome::failedAsTheSystemSays();

    return thorne::replaceWithCompleteFile (
            folder.get(), target.getFileName().toStdString(),
            [&text] (thorne::TextSink& sink) { sink.write (text.data(), text.size()); },
            platform::longestNameIn (folder.get()));
}
