// Fixed-size record pools: a record is in use while its live byte is 1, and an
// insert takes the lowest-indexed record that is not.
#pragma once

template <typename Record, int N>
Record* FirstFree(Record (&pool)[N]) {
    for (Record& record : pool) {
        if (record.live != 1) return &record;
    }
    return nullptr;
}

template <typename Record, int N>
void ClearPool(Record (&pool)[N]) {
    for (Record& record : pool) record.live = 0;
}

template <typename Record, int N>
int CountLive(const Record (&pool)[N]) {
    int count = 0;
    for (const Record& record : pool) count += record.live == 1;
    return count;
}
