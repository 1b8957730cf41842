#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

// Standard error as the journal would read it, kept in memory (glibc's
// open_memstream: the Linux build's tests only).
class MemoryJournal {
public:
    MemoryJournal() : file_(open_memstream(&buffer_, &size_)) {}
    ~MemoryJournal()
    {
        std::fclose(file_);
        std::free(buffer_);
    }
    MemoryJournal(const MemoryJournal&) = delete;
    MemoryJournal& operator=(const MemoryJournal&) = delete;

    std::FILE* file() { return file_; }
    QStringList lines()
    {
        std::fflush(file_);
        return QString::fromUtf8(buffer_, qsizetype(size_)).split('\n', Qt::SkipEmptyParts);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* file_;
};
