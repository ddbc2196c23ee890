#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

/** Root may write anywhere; for as long as this lives, a root process acts as the user "nobody". */
class ScopedUnprivilegedUser
{
public:
    ScopedUnprivilegedUser()
        : wasRoot (geteuid() == 0)
    {
        if (wasRoot)
        {
            EXPECT_EQ (setegid (nobody), 0);
            EXPECT_EQ (seteuid (nobody), 0);
        }
    }

    ~ScopedUnprivilegedUser()
    {
        if (wasRoot)
        {
            EXPECT_EQ (seteuid (0), 0);
            EXPECT_EQ (setegid (0), 0);
        }
    }

private:
    static constexpr uid_t nobody = 65534;
    const bool wasRoot;
};
