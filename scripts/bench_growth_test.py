#!/usr/bin/env python3
"""The growth classes of scripts/bench's report, on series of the shapes the benchmarks produce."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_growth  # noqa: E402


class Classify(unittest.TestCase):
    def test_series(self):
        cases = [
            ("unchanged cost", [(10, 0.15), (100, 0.15), (1000, 0.16)], "flat"),
            ("a small fixed part plus a small per-item part", [(10, 0.14), (100, 0.15), (1000, 0.25)], "linear"),
            ("proportional", [(1, 3.4), (5, 9.5), (10, 13.6), (20, 21.9)], "linear"),
            ("from zero items, then proportional", [(0, 40.0), (10, 45.0), (100, 55.0), (1000, 118.0)], "linear"),
            ("quadratic", [(10, 70.0), (100, 283.0), (1000, 4617.0)], "faster than linear"),
            ("cheaper with more", [(10, 2.0), (1000, 1.0)], "flat"),
            ("one point", [(10, 1.0)], "unknown"),
            ("a missing figure is left out", [(10, 1.0), (100, None), (1000, 1.1)], "flat"),
        ]
        for what, points, expected in cases:
            with self.subTest(what):
                self.assertEqual(bench_growth.classify(points)[0], expected)

    def test_slope_is_cost_per_unit_between_the_ends(self):
        kind, slope = bench_growth.classify([(10, 1.0), (1000, 100.0)])
        self.assertEqual(kind, "linear")
        self.assertAlmostEqual(slope, 0.1)


if __name__ == "__main__":
    unittest.main()
