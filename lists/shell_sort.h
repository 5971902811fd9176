#pragma once
// The sort of the lists and registers: entries 1..n in ascending order of
// their keys, by this shell sort. The gap starts at n / 2 and is halved
// (fractions dropped) until it is 0; for each gap, every j from 1 to
// n - gap walks down from i = j while key(i) > key(i + gap), exchanging
// the two entries and stepping i back by the gap. Entries with equal keys
// are never exchanged with each other directly: the order of equal names
// is the one this walk leaves, and the printed lists depend on it.
namespace pay91 {

// `greater(i, k)`: the key of entry i sorts after the key of entry k.
// `exchange(i, k)`: swaps the two whole entries.
template <class Greater, class Exchange>
void shell_sort(long n, Greater greater, Exchange exchange) {
  for (long gap = n / 2; gap > 0; gap /= 2) {
    for (long j = 1; j <= n - gap; ++j) {
      for (long i = j; i > 0; i -= gap) {
        long k = i + gap;
        if (!greater(i, k)) break;
        exchange(i, k);
      }
    }
  }
}

}  // namespace pay91
