#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A dialog that chooses a folder, or a name to save a file under, by the keyboard as by the mouse: the
    path's box (the folder's whole path, or the name to save under) holds the keyboard when it opens,
    all of it selected, so that typing replaces it; a path typed there, whole or from the folder shown,
    and Return choose it; Tab moves through the box, the folder's list (arrows, Return enters a folder),
    Up, the button that chooses and Cancel; Escape cancels. Entering a folder keeps the name to save
    under. A folder dialog takes only a folder; what a name to save under comes to is the judge's to
    say: a name it refuses stays in the dialog with the reason, and the name it proposes instead. */
class KeyboardFileDialog : public juce::Component,
                           private juce::FileBrowserListener,
                           private juce::FocusChangeListener
{
public:
    enum class Kind
    {
        folder,
        save
    };

    /** The file a path chosen stands for, or why it is not taken (and what is proposed instead). */
    struct Judged
    {
        juce::File file;
        juce::String refusal;
        juce::File proposed;
    };

    using Judge = std::function<Judged (const juce::File& chosen)>;

    /** Opens the dialog, modal, in a window of its own centred on the component, at the start given (a
        folder, or the file proposed to save to); calls back once it is closed with the file chosen, or
        none when it was cancelled. */
    static void open (Kind kind, const juce::String& title, const juce::File& start, Judge judge,
                      std::function<void (const juce::File&)> answer, juce::Component* centredOn);

    /** Whether JUCE would open a dialog of its own, which takes no key but Return and Escape, where this
        one opens instead: on Linux where neither zenity nor kdialog is on the PATH, as JUCE looks. */
    static bool standsInForJuceDialog();

    /** Opens this dialog even where the system has one, as a test does. */
    static void openAlways (bool always);

    KeyboardFileDialog (Kind kind, const juce::File& start, Judge judge, std::shared_ptr<juce::File> chosen);
    ~KeyboardFileDialog() override;

    /** Puts the keyboard in the path's box, all of it selected. */
    void startTyping();

    /** Gives the keyboard back to the control that had it last, as the window takes it. */
    void takeKeyboardBack();

    /** The folder whose entries are listed. */
    juce::File getShownFolder() const { return shownFolder; }

    /** Whether the folder's entries are still being read. */
    bool isListing() const { return contents.isStillLoading(); }

    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void take (const juce::String& typed);
    void show (const juce::File& folder);
    void finish (const juce::File& file);
    void refuse (const juce::String& why);

    void globalFocusChanged (juce::Component* focused) override;
    void selectionChanged() override;
    void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked (const juce::File& file) override;
    void browserRootChanged (const juce::File&) override {}

    const Kind kind;
    Judge judge;
    std::shared_ptr<juce::File> chosen;
    juce::File shownFolder;
    juce::String nameToSave; // kept while folders are entered
    juce::Component::SafePointer<juce::Component> lastFocused;

    juce::TimeSliceThread listing { "folder listing" };
    juce::DirectoryContentsList contents { nullptr, listing };
    juce::FileListComponent list { contents };
    juce::Label folderLine, boxLabel, note;
    juce::TextEditor box;
    juce::TextButton upButton, chooseButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardFileDialog)
};

/** Opens the system's dialog where JUCE has one (zenity or kdialog on Linux, Windows' own), and the
    KeyboardFileDialog where JUCE would open its own; the judge's rule holds in either: with the
    system's, a path it refuses opens the dialog again at the path proposed. */
class FileDialog
{
public:
    void open (KeyboardFileDialog::Kind kind, const juce::String& title, const juce::File& start,
               KeyboardFileDialog::Judge judge, std::function<void (const juce::File&)> answer,
               juce::Component* centredOn);

private:
    std::unique_ptr<juce::FileChooser> systems, retired;
};
