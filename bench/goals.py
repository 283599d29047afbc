# SPDX-License-Identifier: GPL-3.0-or-later
"""The arithmetic of the benchmark's goals: medians with their 95 % intervals, ratios of medians
with a bootstrap interval over the pairs, and the verdict on each goal. Nothing here runs or
reads anything, so that it can be checked on its own."""

import math
import random
import statistics

CONFIDENCE = 0.95
BOOTSTRAP_ROUNDS = 4000
# A fixed seed, so that the same figures always give the same interval.
BOOTSTRAP_SEED = 20261222


def ratio_of_medians(numerators, denominators):
    bottom = statistics.median(denominators)
    return statistics.median(numerators) / bottom if bottom else None


def _quantile(ordered, fraction):
    """The fraction's quantile of sorted values, interpolated between neighbours."""
    place = fraction * (len(ordered) - 1)
    below = math.floor(place)
    above = min(below + 1, len(ordered) - 1)
    return ordered[below] + (ordered[above] - ordered[below]) * (place - below)


def bootstrap_ratio(numerators, denominators, rounds=BOOTSTRAP_ROUNDS, seed=BOOTSTRAP_SEED):
    """The ratio of the medians of paired figures and its 95 % percentile bootstrap interval:
    the pairs are drawn again with replacement, so that the two of a pair stay together.
    Returns (ratio, low, high); the interval is None when fewer than two pairs exist, and the
    whole is None when a median of the denominators is 0."""
    if len(numerators) != len(denominators):
        raise ValueError("a ratio over pairs needs as many numerators as denominators")
    if not numerators:
        return None
    point = ratio_of_medians(numerators, denominators)
    if point is None:
        return None
    if len(numerators) < 2:
        return point, None, None
    draw = random.Random(seed)
    count = len(numerators)
    ratios = []
    for _ in range(rounds):
        chosen = [draw.randrange(count) for _ in range(count)]
        ratio = ratio_of_medians([numerators[i] for i in chosen], [denominators[i] for i in chosen])
        if ratio is not None:
            ratios.append(ratio)
    ratios.sort()
    tail = (1 - CONFIDENCE) / 2
    return point, _quantile(ratios, tail), _quantile(ratios, 1 - tail)


def range_ratio(numerators, denominators):
    """The ratio of medians of figures that are not paired (repeated instruction counts), with
    the widest ratio any two of them give: smallest over largest to largest over smallest."""
    if not numerators or not denominators or min(denominators) <= 0:
        return None
    return (ratio_of_medians(numerators, denominators), min(numerators) / max(denominators),
            max(numerators) / min(denominators))


def _binomial_below(count, k):
    """P(X < k) for X binomial with count trials of one half."""
    return sum(math.comb(count, i) for i in range(k)) / 2 ** count


def median_interval(values):
    """The median and a distribution-free interval from order statistics: the k-th smallest to
    the k-th largest value, k the largest for which that covers the median with at least 95 %.
    Returns (median, low, high, coverage); with fewer than six values no k reaches 95 %, and the
    interval is the smallest to the largest value with the coverage it has."""
    if not values:
        return None
    ordered = sorted(values)
    count = len(ordered)
    k = 1
    while k < count and _binomial_below(count, k + 1) <= (1 - CONFIDENCE) / 2:
        k += 1
    coverage = 1 - 2 * _binomial_below(count, k)
    return statistics.median(ordered), ordered[k - 1], ordered[count - k], coverage


def verdict(point, upper, limit, strict=False):
    """Whether a figure meets a goal of at most limit (below it when strict). A figure with an
    interval is judged on the interval's upper end, so that "met" means the goal holds with
    95 % confidence; a point figure within the goal whose interval is not is named as such."""
    if point is None:
        return "not met (no figure)"

    def within(value):
        return value < limit if strict else value <= limit

    if within(point if upper is None else upper):
        return "met"
    if upper is not None and within(point):
        return "not met (the point figure is within, its interval is not)"
    return "not met"


def number(value, digits=3):
    return "n/a" if value is None else f"{value:.{digits}f}"


def interval_text(low, high, digits=3, name="95 %"):
    if low is None or high is None:
        return "no interval"
    return f"{name} {number(low, digits)}-{number(high, digits)}"


def goal_line(title, figure, limit, strict=False, digits=3, unit="", interval_name="95 %"):
    """One goal as printed: what, the figure with its interval, the goal, the verdict. figure
    is (point, low, high) or None."""
    point, low, high = figure if figure else (None, None, None)
    relation = "<" if strict else "<="
    interval = interval_text(low, high, digits, interval_name)
    return (f"{title}: {number(point, digits)}{unit} ({interval}), "
            f"goal {relation} {limit:.4g}{unit}: {verdict(point, high, limit, strict)}")


def count_line(title, counts, limit=0):
    """A goal on counts that must stay at most limit in every run, such as idle wake-ups:
    judged on the largest."""
    if not counts:
        return f"{title}: no runs, goal {limit:g} in every run: not met (no figure)"
    worst = max(counts)
    return (f"{title}: median {statistics.median(counts):g}, most {worst:g} over "
            f"{len(counts)} runs, goal {limit:g} in every run: "
            f"{'met' if worst <= limit else 'not met'}")


def median_and_worst_line(title, values, median_limit, worst_limit, strict=False, unit=" ms"):
    """A goal on timings with a limit for their median (judged on its interval's upper end) and
    one for the worst of them; met when both are."""
    if not values:
        return f"{title}: no figures: not met (no figure)"
    median, low, high, coverage = median_interval(values)
    worst = max(values)
    relation = "<" if strict else "<="
    median_verdict = verdict(median, high, median_limit, strict)
    worst_verdict = verdict(worst, None, worst_limit, strict)
    both = "met" if median_verdict == worst_verdict == "met" else "not met"
    interval = (f"{coverage * 100:.0f} % {low:.2f}-{high:.2f}" if len(values) > 1
                else "no interval")
    return (f"{title}: median {median:.2f}{unit} ({interval}), goal {relation} "
            f"{median_limit:.4g}: {median_verdict}; worst {worst:.2f}{unit} of {len(values)}, "
            f"goal {relation} {worst_limit:.4g}: {worst_verdict}; {both}")
