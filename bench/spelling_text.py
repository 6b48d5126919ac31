#!/usr/bin/env python3
"""Writes COUNT Russian strings (one a line, CR LF) for the spelling
benchmark: 3 to 12 words each, drawn with Zipf's law from 20,000 words of
the ru_RU dictionary as a game's text repeats its vocabulary; one string in
20 has a word with two letters swapped (from 200 such misspellings), one in
7 ends in a placeholder.

    spelling_text.py COUNT OUT.txt /usr/share/hunspell/ru_RU.dic
"""
import itertools
import random
import sys

count, out, dic = int(sys.argv[1]), sys.argv[2], sys.argv[3]
random.seed(23)
with open(dic, encoding='utf-8') as f:
    next(f)
    words = [w for w in (line.split('/')[0].strip() for line in f) if w.isalpha() and w.islower() and 3 <= len(w) <= 12]
random.shuffle(words)
vocabulary = words[:20000]
cumulative = list(itertools.accumulate(1.0 / (i + 1) for i in range(len(vocabulary))))
misspelt = []
for w in random.sample(vocabulary, 200):
    i = random.randrange(len(w) - 1)
    misspelt.append(w[:i] + w[i + 1] + w[i] + w[i + 2:])
with open(out, 'w', encoding='utf-8', newline='') as f:
    for n in range(count):
        line = random.choices(vocabulary, cum_weights=cumulative, k=random.randint(3, 12))
        if random.random() < 0.05:
            line[random.randrange(len(line))] = random.choice(misspelt)
        text = ' '.join(line)
        text = text[0].upper() + text[1:] + (' %d' if n % 7 == 0 else '') + '.'
        f.write(text + '\r\n')
