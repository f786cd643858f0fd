# moid and evaluate with node= and peri= split large arrays over
# ZELK_THREADS threads: every number and text is that of one thread, bit
# for bit, however many threads share the work; a ZELK_THREADS that is no
# thread count is refused, naming it.
import numpy as np
import pytest

import zelk
from conftest import differences


def random_pairs(count, seed):
    random = np.random.default_rng(seed)
    orbit = lambda: (np.exp(random.uniform(np.log(0.3), np.log(40.0), count)), random.uniform(0.0, 0.99, count),
                     random.uniform(0.0, 180.0, count), random.uniform(0.0, 360.0, count),
                     random.uniform(0.0, 360.0, count))
    return orbit() + orbit()


def with_threads(monkeypatch, threads, function, *arguments, **keywords):
    monkeypatch.setenv("ZELK_THREADS", threads)
    return function(*arguments, **keywords)


def test_moid_is_that_of_one_thread(monkeypatch):
    pairs = [np.array(v) for v in random_pairs(3000, 11)]
    # Pairs that make no ellipse only in the later stretches, so that each
    # thread numbers the texts of its own stretch differently.
    pairs[0][2000:2100:7] = -1.0
    pairs[6][2500:2600:5] = 1.5
    pairs[4][2950:] = np.nan
    one = with_threads(monkeypatch, "1", zelk.moid, *pairs)
    assert set(one["message"]) == {"", "a1 must be > 0", "e2 must be 0 <= e2 < 1", "peri1 is not a finite number"}
    for threads in ("2", "3", "7"):
        many = with_threads(monkeypatch, threads, zelk.moid, *pairs)
        assert differences(many, one, list(one)) == [], threads
    grid = [v[:40, None] if n < 5 else v[None, :60] for n, v in enumerate(pairs)]   # 40 x 60, broadcast
    assert differences(with_threads(monkeypatch, "3", zelk.moid, *grid),
                       with_threads(monkeypatch, "1", zelk.moid, *grid), list(one)) == []


def test_evaluate_with_the_real_geometry_is_that_of_one_thread(monkeypatch):
    a, e, i, node, peri = random_pairs(1000, 12)[:5]
    i[::97] = 200.0                       # rejected rows among the others
    arguments = (np.arange(1, 9)[None, :], a[:, None], e[:, None], i[:, None])
    keywords = dict(node=node[:, None], peri=peri[:, None])
    one = with_threads(monkeypatch, "1", zelk.evaluate, *arguments, **keywords)
    assert {"ok", "rejected", "impossible"} <= set(one["outcome"].ravel())
    for threads in ("2", "5"):
        many = with_threads(monkeypatch, threads, zelk.evaluate, *arguments, **keywords)
        assert differences(many, one, list(one)) == [], threads


@pytest.mark.parametrize("threads", ["0", "257", "two", "1.5", " 2"])
def test_a_thread_count_that_is_none_is_refused(monkeypatch, threads):
    monkeypatch.setenv("ZELK_THREADS", threads)
    message = f"ZELK_THREADS: expected a whole number of threads from 1 to 256 (or unset: one per processor), " \
              f"got '{threads}'"
    with pytest.raises(ValueError) as refusal:
        zelk.moid(1.0, 0.1, 5.0, 0.0, 0.0, 1.5, 0.2, 3.0, 10.0, 20.0)
    assert str(refusal.value) == message
    with pytest.raises(ValueError):
        zelk.evaluate(5, 4.0, 0.5, 10.0, node=80.0, peri=30.0)


def test_an_empty_thread_count_is_one_per_processor(monkeypatch):
    monkeypatch.setenv("ZELK_THREADS", "")
    assert zelk.moid(1.0, 0.1, 5.0, 0.0, 0.0, 1.5, 0.2, 3.0, 10.0, 20.0)["message"] == ""
