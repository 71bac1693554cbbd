#pragma once

// Heap allocations made by the whole program so far, counted by replacing the global operator
// new; benchmarks read it before and after the work they measure.
long AllocationCount();
