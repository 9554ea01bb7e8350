#pragma once
// The shell the benchmarks run under: the default one, with a screen to measure text on, as the
// running program has. Installed for as long as it lives.

#include "FakeSurface.h"
#include "platform/Shell.h"

namespace potflow::bench {

class CBenchShell : public CShell {
public:
    CBenchShell() : m_previous(SetShell(this)) {}
    ~CBenchShell() override { SetShell(m_previous); }
    CBenchShell(const CBenchShell&) = delete;
    CBenchShell& operator=(const CBenchShell&) = delete;

    CDrawingSurface* GetScreenSurface() override { return &m_screen; }

private:
    CShell* m_previous;
    test::CFakeSurface m_screen;
};

} // namespace potflow::bench
