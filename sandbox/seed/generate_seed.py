#!/usr/bin/env python3
"""Writes sandbox_seed.json: the fixed reference data and demo users of velmora-sandbox.

Run once when the seed needs to change; the JSON it writes is committed. Prices are made up."""
import json
import os
import random

rng = random.Random(20261231)

SECTORS = [
    ("0801", "Automobile Assembler"), ("0802", "Automobile Parts & Accessories"),
    ("0803", "Cable & Electrical Goods"), ("0804", "Cement"), ("0805", "Chemical"),
    ("0806", "Close-End Mutual Fund"), ("0807", "Commercial Banks"), ("0808", "Engineering"),
    ("0809", "Fertilizer"), ("0810", "Food & Personal Care Products"), ("0811", "Glass & Ceramics"),
    ("0812", "Insurance"), ("0813", "Inv. Banks / Inv. Cos. / Securities Cos."),
    ("0815", "Oil & Gas Exploration Companies"), ("0816", "Oil & Gas Marketing Companies"),
    ("0817", "Paper, Board & Packaging"), ("0818", "Pharmaceuticals"), ("0819", "Power Generation & Distribution"),
    ("0820", "Refinery"), ("0821", "Sugar & Allied Industries"), ("0822", "Synthetic & Rayon"),
    ("0823", "Technology & Communication"), ("0824", "Textile Composite"), ("0830", "Miscellaneous"),
    ("837", "Exchange Traded Funds"),
]

# (symbol, company, sector code, shariah)
COMPANIES = [
    ("OGDC", "Oil & Gas Development Company", "0815", "Y"), ("PPL", "Pakistan Petroleum", "0815", "Y"),
    ("MARI", "Mari Petroleum", "0815", "Y"), ("POL", "Pakistan Oilfields", "0815", "Y"),
    ("PSO", "Pakistan State Oil", "0816", "Y"), ("APL", "Attock Petroleum", "0816", "Y"),
    ("SNGP", "Sui Northern Gas Pipelines", "0816", "N"), ("SSGC", "Sui Southern Gas Company", "0816", "N"),
    ("HASCOL", "Hascol Petroleum", "0816", "N"), ("SHEL", "Shell Pakistan", "0816", "Y"),
    ("ATRL", "Attock Refinery", "0820", "Y"), ("NRL", "National Refinery", "0820", "Y"),
    ("PRL", "Pakistan Refinery", "0820", "Y"), ("CNERGY", "Cnergyico PK", "0820", "N"),
    ("HBL", "Habib Bank", "0807", "N"), ("UBL", "United Bank", "0807", "N"), ("MCB", "MCB Bank", "0807", "N"),
    ("NBP", "National Bank of Pakistan", "0807", "N"), ("BAFL", "Bank Alfalah", "0807", "N"),
    ("BAHL", "Bank AL Habib", "0807", "N"), ("MEBL", "Meezan Bank", "0807", "Y"),
    ("ABL", "Allied Bank", "0807", "N"), ("AKBL", "Askari Bank", "0807", "N"), ("BOP", "The Bank of Punjab", "0807", "N"),
    ("FABL", "Faysal Bank", "0807", "Y"), ("HMB", "Habib Metropolitan Bank", "0807", "N"),
    ("BIPL", "BankIslami Pakistan", "0807", "Y"), ("SNBL", "Soneri Bank", "0807", "N"),
    ("LUCK", "Lucky Cement", "0804", "Y"), ("DGKC", "D.G. Khan Cement", "0804", "Y"),
    ("MLCF", "Maple Leaf Cement", "0804", "Y"), ("FCCL", "Fauji Cement", "0804", "Y"),
    ("CHCC", "Cherat Cement", "0804", "Y"), ("KOHC", "Kohat Cement", "0804", "Y"),
    ("PIOC", "Pioneer Cement", "0804", "Y"), ("ACPL", "Attock Cement", "0804", "Y"),
    ("POWER", "Power Cement", "0804", "Y"), ("BWCL", "Bestway Cement", "0804", "Y"),
    ("ENGRO", "Engro Corporation", "0809", "Y"), ("FFC", "Fauji Fertilizer", "0809", "Y"),
    ("EFERT", "Engro Fertilizers", "0809", "Y"), ("FFBL", "Fauji Fertilizer Bin Qasim", "0809", "Y"),
    ("FATIMA", "Fatima Fertilizer", "0809", "Y"), ("AGL", "Agritech", "0809", "N"),
    ("HUBC", "Hub Power Company", "0819", "Y"), ("KAPCO", "Kot Addu Power", "0819", "Y"),
    ("NPL", "Nishat Power", "0819", "Y"), ("NCPL", "Nishat Chunian Power", "0819", "Y"),
    ("KEL", "K-Electric", "0819", "N"), ("LPL", "Lalpir Power", "0819", "Y"), ("PKGP", "Pakgen Power", "0819", "Y"),
    ("SYS", "Systems Limited", "0823", "Y"), ("TRG", "TRG Pakistan", "0823", "N"),
    ("PTC", "Pakistan Telecommunication", "0823", "N"), ("NETSOL", "NetSol Technologies", "0823", "Y"),
    ("AVN", "Avanceon", "0823", "Y"), ("WTL", "WorldCall Telecom", "0823", "N"), ("OCTOPUS", "Octopus Digital", "0823", "Y"),
    ("AIRLINK", "Air Link Communication", "0823", "Y"), ("TELE", "Telecard", "0823", "N"),
    ("NESTLE", "Nestle Pakistan", "0810", "Y"), ("UPFL", "Unilever Pakistan Foods", "0810", "Y"),
    ("NATF", "National Foods", "0810", "Y"), ("FCEPL", "Frieslandcampina Engro", "0810", "Y"),
    ("SHEZ", "Shezan International", "0810", "Y"), ("COLG", "Colgate Palmolive", "0810", "Y"),
    ("MUREB", "Murree Brewery", "0810", "N"), ("UNITY", "Unity Foods", "0810", "Y"),
    ("SEARL", "The Searle Company", "0818", "Y"), ("GLAXO", "GlaxoSmithKline Pakistan", "0818", "Y"),
    ("AGP", "AGP Limited", "0818", "Y"), ("FEROZ", "Ferozsons Laboratories", "0818", "Y"),
    ("HINOON", "Highnoon Laboratories", "0818", "Y"), ("ABOT", "Abbott Laboratories", "0818", "Y"),
    ("IBLHL", "IBL HealthCare", "0818", "Y"), ("CPHL", "Citi Pharma", "0818", "Y"),
    ("INDU", "Indus Motor", "0801", "Y"), ("HCAR", "Honda Atlas Cars", "0801", "Y"),
    ("PSMC", "Pak Suzuki Motor", "0801", "Y"), ("MTL", "Millat Tractors", "0801", "Y"),
    ("AGTL", "Al-Ghazi Tractors", "0801", "Y"), ("GHNI", "Ghandhara Industries", "0801", "Y"),
    ("ATLH", "Atlas Honda", "0801", "Y"), ("THALL", "Thal Limited", "0802", "Y"),
    ("EXIDE", "Exide Pakistan", "0802", "Y"), ("GTYR", "General Tyre", "0802", "Y"),
    ("PAEL", "Pak Elektron", "0803", "Y"), ("WAVES", "Waves Corporation", "0803", "Y"),
    ("PCAL", "Pakistan Cables", "0803", "Y"), ("ISL", "International Steels", "0808", "Y"),
    ("ASTL", "Amreli Steels", "0808", "Y"), ("MUGHAL", "Mughal Iron & Steel", "0808", "Y"),
    ("INIL", "International Industries", "0808", "Y"), ("ASL", "Aisha Steel Mills", "0808", "Y"),
    ("EPCL", "Engro Polymer & Chemicals", "0805", "Y"), ("LOTCHEM", "Lotte Chemical Pakistan", "0805", "Y"),
    ("ICI", "ICI Pakistan", "0805", "Y"), ("COLGATE", "Colgate Chemicals", "0805", "Y"),
    ("DOL", "Descon Oxychem", "0805", "Y"), ("BERG", "Berger Paints", "0805", "Y"),
    ("NML", "Nishat Mills", "0824", "Y"), ("ILP", "Interloop", "0824", "Y"), ("GATM", "Gul Ahmed Textile", "0824", "Y"),
    ("KTML", "Kohinoor Textile", "0824", "Y"), ("NCL", "Nishat Chunian", "0824", "Y"),
    ("FML", "Feroze1888 Mills", "0824", "Y"), ("CRTM", "Crescent Textile", "0824", "Y"),
    ("PKGS", "Packages Limited", "0817", "Y"), ("CEPB", "Century Paper & Board", "0817", "Y"),
    ("SEPL", "Security Papers", "0817", "Y"), ("TGL", "Tariq Glass", "0811", "Y"),
    ("GHGL", "Ghani Glass", "0811", "Y"), ("STCL", "Shabbir Tiles", "0811", "Y"),
    ("JSCL", "Jahangir Siddiqui & Co", "0813", "N"), ("DAWH", "Dawood Hercules", "0813", "Y"),
    ("EFUG", "EFU General Insurance", "0812", "N"), ("AICL", "Adamjee Insurance", "0812", "N"),
    ("JDWS", "JDW Sugar Mills", "0821", "Y"), ("AABS", "Al-Abbas Sugar", "0821", "Y"),
    ("IBFL", "Ibrahim Fibres", "0822", "Y"), ("GATI", "Gatron Industries", "0822", "Y"),
    ("TPLP", "TPL Properties", "0830", "Y"), ("SHFA", "Shifa International Hospitals", "0830", "Y"),
    ("MZNPETF", "Meezan Pakistan ETF", "837", "Y"), ("NBPGETF", "NBP Pakistan Growth ETF", "837", "N"),
    ("UBLPETF", "UBL Pakistan Enterprise ETF", "837", "N"), ("HBLTETF", "HBL Total Treasury ETF", "837", "N"),
]

FUTURE_BASES = ["OGDC", "PPL", "MARI", "POL", "PSO", "HBL", "UBL", "MCB", "NBP", "BAFL", "MEBL", "LUCK",
                "DGKC", "MLCF", "FCCL", "ENGRO", "FFC", "EFERT", "HUBC", "KEL", "SYS", "TRG", "PTC",
                "INDU", "PSMC", "MTL", "ISL", "EPCL", "NML", "PAEL"]
MONTHS = ["JAN", "FEB"]

def price_for(i):
    bands = [(8, 40), (40, 150), (150, 600), (600, 2500)]
    lo, hi = bands[rng.randrange(len(bands))]
    return round(rng.uniform(lo, hi), 2)

symbols = []
prices = {}
for sym, name, sector, shariah in COMPANIES:
    prev = price_for(len(symbols))
    prices[sym] = prev
    cot = rng.choice(["NO", "NO", "MTS", "BOTH", "MTS"])
    symbols.append({"market": "REG", "symbol": sym, "sector": sector, "shariah": shariah,
                    "cot": cot, "security": "", "previousClose": prev, "lot": 1,
                    "liquidity": rng.choice([0.6, 1.0, 1.5, 2.5])})
for base in FUTURE_BASES:
    for month in MONTHS:
        prev = round(prices[base] * rng.uniform(1.002, 1.02), 2)
        symbols.append({"market": "FUT", "symbol": f"{base}-{month}", "sector": next(c[2] for c in COMPANIES if c[0] == base),
                        "shariah": "N", "cot": "NO", "security": "", "previousClose": prev, "lot": 500,
                        "liquidity": 1.0})
symbols = symbols[:150] if len(symbols) > 150 else symbols

reg = [s["symbol"] for s in symbols if s["market"] == "REG"]
shariah = [s["symbol"] for s in symbols if s["market"] == "REG" and s["shariah"] == "Y"]
banks = [s["symbol"] for s in symbols if s["market"] == "REG" and s["sector"] == "0807"]
oil = [s["symbol"] for s in symbols if s["market"] == "REG" and s["sector"] in ("0815", "0816", "0820")]
indices = [
    {"code": "KSE100", "base": 112000.0, "members": reg[:100]},
    {"code": "KSE30", "base": 35500.0, "members": reg[:30]},
    {"code": "KMI30", "base": 175000.0, "members": shariah[:30]},
    {"code": "KMIALLSHR", "base": 76000.0, "members": shariah},
    {"code": "ALLSHR", "base": 70500.0, "members": reg},
    {"code": "BKTI", "base": 24800.0, "members": banks},
    {"code": "OGTI", "base": 31200.0, "members": oil},
]

def holdings_for(n):
    picks = rng.sample(reg, n)
    return [{"symbol": s, "market": "REG", "quantity": rng.choice([100, 250, 500, 1000, 2000]),
             "averagePrice": round(prices[s] * rng.uniform(0.85, 1.1), 2)} for s in picks]

def account(code, title, cash):
    ledger = []
    day = 1
    balance = 0.0
    for k in range(6):
        amount = round(rng.uniform(20000, 400000), 2) if k % 3 != 2 else -round(rng.uniform(5000, 60000), 2)
        balance += amount
        ledger.append({"date": f"2026-12-{day:02d}", "narration": "Cash deposit" if amount > 0 else "Cash withdrawal",
                       "amount": amount})
        day += 4
    return {"code": code, "title": title, "cash": cash, "active": True, "holdings": holdings_for(rng.randrange(3, 7)),
            "ledger": ledger}

users = []
users.append({"userId": "CUST01", "password": "Velmora#2026", "pin": "1234", "username": "CUST01",
              "displayName": "Ayesha Rahman", "email": "ayesha.rahman@example.com", "userType": 1,
              "csVersion": "L3", "maxSessions": 2, "autoBind": True,
              "accounts": [account("C10001", "Ayesha Rahman", 2500000.0), account("C10002", "Ayesha Rahman (Joint)", 650000.0)]})
dealer_accounts = [account(f"D2{n:04d}", f"Dealer client {n}", round(rng.uniform(100000, 5000000), 2)) for n in range(1, 25)]
dealer_accounts[5]["active"] = False
users.append({"userId": "DEALER01", "password": "Velmora#2026", "pin": "4321", "username": "DEALER01",
              "displayName": "Bilal Qureshi", "email": "bilal.qureshi@example.com", "userType": 2,
              "csVersion": "L3", "maxSessions": 3, "autoBind": True, "accounts": dealer_accounts})
for i, level in enumerate(["L1", "L2", "LA", "LP5", "LX"]):
    users.append({"userId": f"USER{level}", "password": "Velmora#2026", "pin": "1111", "username": f"USER{level}",
                  "displayName": f"Level {level} user", "email": f"user.{level.lower()}@example.com", "userType": 1,
                  "csVersion": level, "maxSessions": 2, "autoBind": True,
                  "accounts": [account(f"L{i + 1}0001", f"Level {level} user", 300000.0)]})
users.append({"userId": "NEWDEV01", "password": "Velmora#2026", "pin": "2468", "username": "NEWDEV01",
              "displayName": "Sana Malik", "email": "sana.malik@example.com", "userType": 1,
              "csVersion": "L3", "maxSessions": 2, "autoBind": False,
              "accounts": [account("N10001", "Sana Malik", 800000.0)]})
users.append({"userId": "BOUND01", "password": "Velmora#2026", "pin": "1357", "username": "BOUND01",
              "displayName": "Omar Farooq", "email": "omar.farooq@example.com", "userType": 1,
              "csVersion": "L3", "maxSessions": 1, "autoBind": False,
              "boundDevices": [{"type": "W", "uniqueId": "_other-workstation-device-id-000000000000000=",
                                "info": "Office workstation", "dateTime": "2026-11-02 10:15:00"}],
              "accounts": [account("B10001", "Omar Farooq", 1200000.0)]})

users.append({"userId": "MULTI01", "password": "Velmora#2026", "pin": "8642", "username": "MULTI01",
              "displayName": "Hina Baig", "email": "hina.baig@example.com", "userType": 1,
              "csVersion": "LA", "maxSessions": 1, "autoBind": True,
              "otherSessions": [{"uniqueId": "_home-laptop-device-id-00000000000000000000000=",
                                 "dateTime": "2026-12-30 18:40:00"}],
              "accounts": [account("M10001", "Hina Baig", 450000.0)]})

seed = {
    "marketTypes": [["01", "REG"], ["03", "FUT"], ["020", "BNB"], ["07", "SIF"], ["08", "ODL"], ["10", "SQR"]],
    "sectors": [{"code": c, "name": n} for c, n in SECTORS],
    "companies": [{"symbol": s, "name": n} for s, n, _, _ in COMPANIES],
    "symbols": symbols,
    "indices": indices,
    "charges": {"ExpensePerc": "0.001", "CommissionRate": "0.05", "CDCPerc": "0.0002", "MinCDCRate": "5"},
    # Where customers pay in: the firm's collection account, quoted with their account code.
    "depositAccount": {"bank": "Velmora Demo Bank", "branch": "I. I. Chundrigar Road, Karachi",
                       "title": "Velmora Securities (Pvt) Ltd - Clients' Account",
                       "iban": "PK36VELM0000001122334455"},
    "users": users,
}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sandbox_seed.json")
with open(out, "w") as f:
    json.dump(seed, f, indent=1)
    f.write("\n")
print(out, len(symbols), "symbols")
