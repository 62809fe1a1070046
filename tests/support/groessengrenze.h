#pragma once

// A full disk, for real: while a Groessengrenze lives, no file of this process
// can grow beyond the given size. A write past it fails with the system's error
// (EFBIG) as a write to a full disk fails with ENOSPC; the signal that would
// end the process instead is ignored meanwhile.

#include <csignal>
#include <sys/resource.h>

class Groessengrenze {
public:
    explicit Groessengrenze(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_vorher);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit grenze = m_vorher;
        grenze.rlim_cur = bytes;
        m_gesetzt = setrlimit(RLIMIT_FSIZE, &grenze) == 0;
    }
    ~Groessengrenze() { aufheben(); }
    Groessengrenze(const Groessengrenze&) = delete;
    Groessengrenze& operator=(const Groessengrenze&) = delete;

    bool gesetzt() const { return m_gesetzt; }
    // Space is back.
    void aufheben() {
        if (!m_aktiv)
            return;
        m_aktiv = false;
        setrlimit(RLIMIT_FSIZE, &m_vorher);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_vorher{};
    void (*m_signal)(int) = nullptr;
    bool m_gesetzt = false;
    bool m_aktiv = true;
};
