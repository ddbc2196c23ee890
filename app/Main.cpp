#include "app/TamselApplication.h"
#include "batch/ProcessMemory.h"

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new TamselApplication();
}

int main (int argc, char* argv[])
{
    thorne::keepFreedMemoryForReuse();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
